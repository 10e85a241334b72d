#pragma once
// A test that arranges its file as an older release left it, a recipient's
// TIN stored with the digits alone or with blanks for the hyphens, writes
// it inside one of these: the check of the TINs written (writecheck.cpp)
// lets such a write pass while one lives.
namespace oldertinforms {

inline int &Arranging() {
  static int open = 0;
  return open;
}

class ArrangingOlderForms {
 public:
  ArrangingOlderForms() { ++Arranging(); }
  ~ArrangingOlderForms() { --Arranging(); }
  ArrangingOlderForms(const ArrangingOlderForms &) = delete;
  ArrangingOlderForms &operator=(const ArrangingOlderForms &) = delete;
};

}  // namespace oldertinforms
