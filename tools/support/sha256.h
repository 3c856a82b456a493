// SHA-256 of a file's bytes: the identity of the input a study was made from, recorded in
// its manifest, so that a study folder is taken up only by a run over the same input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

class Sha256 {
 public:
  Sha256();
  void update(std::string_view bytes);
  // The digest as 64 lower-case hexadecimal digits; the object is used up.
  std::string hex_digest();

 private:
  void compress(const unsigned char* block);

  uint32_t state_[8];
  unsigned char block_[64];
  std::size_t filled_ = 0;
  uint64_t length_ = 0;  // bytes taken so far
};

// The digest of the file `path`; false, with `error_number` set, when it cannot be read.
bool sha256_of_file(const std::string& path, std::string& digest, int& error_number);

}  // namespace tools
