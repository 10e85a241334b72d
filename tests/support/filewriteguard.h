#pragma once
// The guard every test program runs under (filewriteguard.cpp): a file
// written, truncated, renamed or removed outside the test's scratch folder,
// a file of an open database changed by anybody but the engine, or a mode
// that lets others read one, fails the running test, naming the call, the
// path and the caller.
#include <string>

namespace filewriteguard {

// While one lives, a folder inside the scratch folder counts as outside it
// (the guard's own tests).
class OutsideScratch {
 public:
  explicit OutsideScratch(const std::string &folder);
  ~OutsideScratch();
  OutsideScratch(const OutsideScratch &) = delete;
  OutsideScratch &operator=(const OutsideScratch &) = delete;

 private:
  std::string folder_;
};

// While one lives on its thread, the test itself damages a database's
// files (cuts one short, removes its journal) or widens a file's mode:
// what the guard would otherwise take for a change beside the engine or
// a file opened to others.
class DamagingOnPurpose {
 public:
  DamagingOnPurpose();
  ~DamagingOnPurpose();
  DamagingOnPurpose(const DamagingOnPurpose &) = delete;
  DamagingOnPurpose &operator=(const DamagingOnPurpose &) = delete;
};

// While one lives on its thread, the files under that folder are the
// source tree's kept files written on purpose: a golden, a print layout or
// the report catalog, as a run with VANTREL_WRITE_GOLDEN=1 or
// VANTREL_WRITE_LAYOUTS=1 asks. A change anywhere else still fails.
class WritingKeptFiles {
 public:
  explicit WritingKeptFiles(const std::string &folder);
  ~WritingKeptFiles();
  WritingKeptFiles(const WritingKeptFiles &) = delete;
  WritingKeptFiles &operator=(const WritingKeptFiles &) = delete;
};

}  // namespace filewriteguard
