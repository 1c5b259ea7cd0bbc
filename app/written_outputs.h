// The outputs one command has written, each with the input it was written
// from. Two inputs whose outputs fall on one file (the same name below the
// output folder, from two file specifications) would otherwise leave only
// the last one's output, without a word; so a later input fails instead of
// replacing an output of the same command. Outputs are told apart by the
// file they are on disk, so that two names of one file count as one.
#pragma once

#include <map>
#include <string>

#include "platform/file_identity.h"

namespace qm {

class WrittenOutputs {
 public:
  // True when `output` has been written already, once it has said that
  // `input` is not written because of it.
  bool WrittenBefore(const std::string& input, const std::string& output) const;
  // Notes that `output` has just been written from `input`.
  void Add(const std::string& output, const std::string& input);

 private:
  std::map<FileIdentity, std::string> inputs_;
};

}  // namespace qm
