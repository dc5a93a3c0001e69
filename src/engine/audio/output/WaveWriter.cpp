/*
 * Streams 16-bit stereo samples into a wave file. Create writes a header for no samples, Append
 * adds samples and counts their bytes, and the destructor goes back to write the header again with
 * the final lengths, so the file is complete only once the writer is gone.
 */
#include "engine/audio/output/WaveWriter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Qel {
namespace {

constexpr int CHANNELS = 2, BYTES_PER_SAMPLE = 2;
constexpr long HEADER_BYTES = 44;

// Lowest byte first, whatever the machine's own order: 44 becomes 2C 00 00 00.
void Put32(std::FILE* file, uint32_t value) {
  const std::array<uint8_t, 4> bytes = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                                        uint8_t(value >> 24)};
  std::fwrite(bytes.data(), 1, bytes.size(), file);
}

void Put16(std::FILE* file, uint16_t value) {
  const std::array<uint8_t, 2> bytes = {uint8_t(value), uint8_t(value >> 8)};
  std::fwrite(bytes.data(), 1, bytes.size(), file);
}

}  // namespace

std::unique_ptr<WaveWriter> WaveWriter::Create(const std::string& path, int sampleRate) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return nullptr;
  std::unique_ptr<WaveWriter> writer(new WaveWriter(file));
  writer->_sampleRate = sampleRate;
  writer->WriteHeader(sampleRate);
  return writer;
}

WaveWriter::~WaveWriter() {
  std::fseek(_file, 0, SEEK_SET);
  WriteHeader(_sampleRate);
  std::fclose(_file);
}

void WaveWriter::WriteHeader(int sampleRate) {
  std::fwrite("RIFF", 1, 4, _file);
  // Counts what follows this field, so the 8 bytes up to its end are left out: 400 bytes of
  // samples give 436.
  Put32(_file, HEADER_BYTES - 8 + _dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, _file);
  Put32(_file, 16);
  Put16(_file, 1);  // whole numbers
  Put16(_file, CHANNELS);
  Put32(_file, sampleRate);
  // Bytes per second: 48000 frames a second would give 192000.
  Put32(_file, sampleRate * CHANNELS * BYTES_PER_SAMPLE);
  Put16(_file, CHANNELS * BYTES_PER_SAMPLE);
  Put16(_file, 8 * BYTES_PER_SAMPLE);
  std::fwrite("data", 1, 4, _file);
  Put32(_file, _dataBytes);
}

void WaveWriter::Append(std::span<const float> stereo) {
  std::vector<uint8_t> bytes;
  bytes.reserve(stereo.size() * BYTES_PER_SAMPLE);
  for (const float sample : stereo) {
    // Clamped first, as 1.5 would not fit into 16 bits: it becomes 32767, while 0.5 becomes 16384.
    const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(uint16_t(value) >> 8));
  }
  std::fwrite(bytes.data(), 1, bytes.size(), _file);
  _dataBytes += static_cast<uint32_t>(bytes.size());
}

}  // namespace Qel
