#pragma once
// Each type's entry, written in its own folder (src/forms/<type>/entry.cpp).
#include "forms/table/entry.h"

namespace formtable::entries {

Entry W2();
Entry W2C();
Entry W2G();
Entry F1098();
Entry F1098E();
Entry F1098T();
Entry F1099A();
Entry F1099B();
Entry F1099C();
Entry F1099CAP();
Entry F1099DIV();
Entry F1099G();
Entry F1099H();
Entry F1099INT();
Entry F1099LTC();
Entry F1099MISC();
Entry F1099MSA();
Entry F1099OID();
Entry F1099PATR();
Entry F1099Q();
Entry F1099R();
Entry F1099S();
Entry F3921();
Entry F3922();
Entry F5498();
Entry F5498ESA();
Entry F5498MSA();
Entry W3();
Entry W3C();
Entry F1096();

}  // namespace formtable::entries
