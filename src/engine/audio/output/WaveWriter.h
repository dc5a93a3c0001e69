// Writes stereo sound to a wave file of 16-bit samples, as the mix is rendered.
#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace Qel {

class WaveWriter {
 public:
  /// Null when the file cannot be made.
  static std::unique_ptr<WaveWriter> Create(const std::string& path, int sampleRate);
  /// Puts the lengths into the header.
  ~WaveWriter();
  WaveWriter(const WaveWriter&) = delete;
  WaveWriter& operator=(const WaveWriter&) = delete;

  /// Left and right in turn, from -1 to 1.
  void Append(std::span<const float> stereo);

 private:
  explicit WaveWriter(std::FILE* file) : _file(file) {}
  void WriteHeader(int sampleRate);

  std::FILE* _file;
  uint32_t _dataBytes = 0;
  int _sampleRate = 0;
};

}  // namespace Qel
