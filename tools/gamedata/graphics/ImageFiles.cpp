/*
 * Turns a QImage into an image file: BMP and PNG go through Qt's own writers, while ICO and GIF
 * are put together in a Bytes buffer and handed to writeBytes in one go. The GIF and the palette
 * PNG share reduceColours, which has medianCut choose the palette and then gives each pixel an
 * index. Both writers must keep its numbering, where 0 is transparent and palette[i] has index i +
 * 1. For the GIF, lzwEncode then packs the indices.
 */
#include "ImageFiles.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace gfx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first whatever the machine's own order, as ICO and GIF both want it: 0x1234 is stored
// as 34 12.
void put16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Truncate empties an existing file before the write, so a later failure does not bring the old
// content back. The folder must exist already, as QFile does not create it.
bool writeBytes(const Bytes& bytes, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  return file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

// ---- GIF -------------------------------------------------------------------------------------

struct Rgb {
  int r, g, b;
};

// Splits the colour set into boxes along the widest channel until there are `limit` boxes and
// returns the mean colour of each box.
std::vector<Rgb> medianCut(std::vector<Rgb> colours, std::size_t limit) {
  // A half-open range of `colours`. The boxes share out the vector without gaps or overlap, so
  // sorting inside one leaves the others alone. An empty colour set would make the mean below
  // divide by zero; reduceColours checks for that before the call.
  struct Box {
    std::size_t begin, end;
  };
  std::vector<Box> boxes{{0, colours.size()}};
  auto widest = [&](const Box& box, int& channel) {
    std::array<int, 3> lo{255, 255, 255};
    std::array<int, 3> hi{0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i) {
      const std::array<int, 3> c{colours[i].r, colours[i].g, colours[i].b};
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], c[k]);
        hi[k] = std::max(hi[k], c[k]);
      }
    }
    channel = 0;
    for (int k = 1; k < 3; ++k)
      if (hi[k] - lo[k] > hi[channel] - lo[channel]) channel = k;
    return hi[channel] - lo[channel];
  };
  while (boxes.size() < limit) {
    int bestRange = 0;
    int bestChannel = 0;
    std::size_t best = boxes.size();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int channel = 0;
      const int range = widest(boxes[i], channel);
      // bestRange starts at 0, so a box of equal colours is not chosen. If no box can be split,
      // best stays at boxes.size() and the loop ends early: a one-colour picture gives a single
      // palette entry.
      if (range > bestRange) {
        bestRange = range;
        bestChannel = channel;
        best = i;
      }
    }
    if (best == boxes.size()) break;
    Box box = boxes[best];
    auto key = [bestChannel](const Rgb& c) {
      return bestChannel == 0 ? c.r : bestChannel == 1 ? c.g : c.b;
    };
    std::stable_sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                     colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                     [&](const Rgb& a, const Rgb& b) { return key(a) < key(b); });
    // The cut goes by position, not by value: five colours become two and three. The chosen box
    // holds at least two, so neither half is empty.
    const std::size_t mid = (box.begin + box.end) / 2;
    boxes[best] = {box.begin, mid};
    boxes.push_back({mid, box.end});
  }
  std::vector<Rgb> palette;
  for (const Box& box : boxes) {
    long r = 0, g = 0, b = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
      r += colours[i].r;
      g += colours[i].g;
      b += colours[i].b;
    }
    const long n = static_cast<long>(box.end - box.begin);
    // Adding half of n rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3.
    palette.push_back({static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                       static_cast<int>((b + n / 2) / n)});
  }
  return palette;
}

// Variable-width LZW as GIF wants it: codes packed least significant bit first into sub-blocks.
Bytes lzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  Bytes packed;
  std::uint32_t bitBuffer = 0;
  int bitCount = 0;
  int codeSize = minCodeSize + 1;
  const int clearCode = 1 << minCodeSize;
  const int endCode = clearCode + 1;
  // New bits go in above those still waiting, and whole bytes leave from the bottom. At most 7
  // bits wait between calls, so a 12-bit code brings the buffer to 19 bits at most.
  auto emitCode = [&](int code) {
    bitBuffer |= static_cast<std::uint32_t>(code) << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      packed.push_back(static_cast<std::uint8_t>(bitBuffer & 0xFF));
      bitBuffer >>= 8;
      bitCount -= 8;
    }
  };

  // Maps a known string plus one symbol to the code of the longer string. Single symbols are their
  // own codes and need no entry, so each index has to be below clearCode.
  std::map<std::pair<int, int>, int> table;
  int nextCode = endCode + 1;
  emitCode(clearCode);
  int prefix = -1;
  for (std::uint8_t symbol : indices) {
    if (prefix < 0) {
      prefix = symbol;
      continue;
    }
    // A known pair only lengthens the prefix; nothing is emitted until an unknown one turns up.
    // With minCodeSize 2 the indices 1 1 1 give code 1, then code 6 for the pair.
    const auto found = table.find({prefix, symbol});
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    emitCode(prefix);
    if (nextCode < 4096) {
      // With minCodeSize 2 the codes start 3 bits wide; adding entry 8 takes nextCode to 9, above
      // 1 << 3, and the width becomes 4.
      table[{prefix, symbol}] = nextCode++;
      // The decoder widens one code later than the encoder adds the entry.
      if (nextCode > (1 << codeSize) && codeSize < 12) ++codeSize;
    } else {
      // Twelve bits is the format's limit, so a full table is dropped. The clear code must go out
      // at the old width before codeSize is reset, and the table and nextCode have to restart with
      // it.
      emitCode(clearCode);
      table.clear();
      nextCode = endCode + 1;
      codeSize = minCodeSize + 1;
    }
    prefix = symbol;
  }
  if (prefix >= 0) emitCode(prefix);
  emitCode(endCode);
  if (bitCount > 0) packed.push_back(static_cast<std::uint8_t>(bitBuffer & 0xFF));

  Bytes blocks;
  // Each sub-block is a length byte and up to 255 data bytes: 600 packed bytes become 255, 255 and
  // 90. The zero after the loop ends the data.
  for (std::size_t i = 0; i < packed.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, packed.size() - i);
    blocks.push_back(static_cast<std::uint8_t>(n));
    blocks.insert(blocks.end(), packed.begin() + static_cast<std::ptrdiff_t>(i),
                  packed.begin() + static_cast<std::ptrdiff_t>(i + n));
  }
  blocks.push_back(0);
  return blocks;
}

// The picture reduced to at most 255 colours by median cut. Index 0 is kept for the pixels with
// alpha below one half; the visible colours follow it.
struct Reduced {
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indices;
};

// The first pass collects the visible pixels, the second maps each pixel to an index, row by row
// without padding. With no visible pixel the palette stays empty and the indices are all 0.
Reduced reduceColours(const QImage& image) {
  const int w = image.width();
  const int h = image.height();
  std::vector<Rgb> opaque;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) >= 128) opaque.push_back({qRed(p), qGreen(p), qBlue(p)});
    }
  Reduced reduced;
  if (!opaque.empty()) reduced.palette = medianCut(opaque, 255);
  const std::vector<Rgb>& palette = reduced.palette;
  std::vector<std::uint8_t>& indices = reduced.indices;
  indices.reserve(static_cast<std::size_t>(w * h));
  // The palette is searched once per distinct colour. The key has its alpha forced to 255, since
  // alpha plays no part in the choice.
  std::map<QRgb, std::uint8_t> nearestCache;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) < 128) {
        indices.push_back(0);
        continue;
      }
      const QRgb key = p | 0xFF000000u;
      auto cached = nearestCache.find(key);
      if (cached == nearestCache.end()) {
        int best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < palette.size(); ++i) {
          const long dr = palette[i].r - qRed(p);
          const long dg = palette[i].g - qGreen(p);
          const long db = palette[i].b - qBlue(p);
          const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
          if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            // Shifted by one to pass the transparent index; the limit of 255 given to medianCut
            // keeps the largest value within a byte.
            best = static_cast<int>(i) + 1;
          }
        }
        cached = nearestCache.emplace(key, static_cast<std::uint8_t>(best)).first;
      }
      indices.push_back(cached->second);
    }
  return reduced;
}

}  // namespace

bool writeBmp(const QImage& image, const QString& path) {
  return image.convertToFormat(QImage::Format_RGB32).save(path, "BMP");
}

bool writeIco(const QImage& source, const QString& path) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width();
  const int h = image.height();
  // Mask rows are padded to 32-bit words: width 20 takes 4 bytes, width 48 takes 8.
  const std::uint32_t maskStride = static_cast<std::uint32_t>(((w + 31) / 32) * 4);
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(w * h * 4);
  const std::uint32_t maskBytes = maskStride * static_cast<std::uint32_t>(h);
  // For 32 x 32 pixels this is 40 + 4096 + 128 = 4264. The sizes are written ahead of the data, so
  // they must match what the two loops below append.
  const std::uint32_t imageBytes = 40 + pixelBytes + maskBytes;

  Bytes out;
  put16(out, 0);
  put16(out, 1);  // icon
  put16(out, 1);  // one image
  // A byte cannot hold 256, so the format writes that size as 0.
  out.push_back(static_cast<std::uint8_t>(w >= 256 ? 0 : w));
  out.push_back(static_cast<std::uint8_t>(h >= 256 ? 0 : h));
  out.push_back(0);  // no palette
  out.push_back(0);
  put16(out, 1);   // planes
  put16(out, 32);  // bits per pixel
  put32(out, imageBytes);
  put32(out, 22);  // the image follows the directory

  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(w));
  put32(out, static_cast<std::uint32_t>(h * 2));  // colour bitmap and mask stacked
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);  // uncompressed
  put32(out, pixelBytes + maskBytes);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);

  // Rows run bottom up, as a positive height in the bitmap header means.
  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb p = line[x];
      const bool clear = qAlpha(p) == 0;
      // Painters that use the mask keep the background where its bit is set and XOR the colour
      // into it, so the colour there has to be zero.
      out.push_back(clear ? 0 : static_cast<std::uint8_t>(qBlue(p)));
      out.push_back(clear ? 0 : static_cast<std::uint8_t>(qGreen(p)));
      out.push_back(clear ? 0 : static_cast<std::uint8_t>(qRed(p)));
      out.push_back(static_cast<std::uint8_t>(qAlpha(p)));
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    Bytes row(maskStride, 0);
    // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
    for (int x = 0; x < w; ++x)
      if (qAlpha(line[x]) == 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return writeBytes(out, path);
}

bool writeGif(const QImage& source, const QString& path) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width();
  const int h = image.height();
  const Reduced reduced = reduceColours(image);
  const std::vector<Rgb>& palette = reduced.palette;
  const int used = static_cast<int>(palette.size()) + 1;
  // The table size can only be a power of two: 5 colours and the transparent entry need 6 places,
  // so depth becomes 3 and the last two of 8 entries are filled with black.
  int depth = 1;
  while ((1 << depth) < used) ++depth;

  Bytes out{'G', 'I', 'F', '8', '9', 'a'};
  put16(out, static_cast<unsigned>(w));
  put16(out, static_cast<unsigned>(h));
  out.push_back(static_cast<std::uint8_t>(0x80 | ((depth - 1) << 4) | (depth - 1)));
  out.push_back(0);  // background colour index
  out.push_back(0);  // square pixels
  for (int i = 0; i < (1 << depth); ++i) {
    const Rgb c = (i >= 1 && i <= static_cast<int>(palette.size())) ? palette[i - 1] : Rgb{0, 0, 0};
    out.push_back(static_cast<std::uint8_t>(c.r));
    out.push_back(static_cast<std::uint8_t>(c.g));
    out.push_back(static_cast<std::uint8_t>(c.b));
  }
  // Graphic control extension: transparent index 0, no delay.
  out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00});
  out.push_back(0x2C);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<unsigned>(w));
  put16(out, static_cast<unsigned>(h));
  out.push_back(0);  // no local palette, not interlaced
  const int minCodeSize = std::max(2, depth);
  out.push_back(static_cast<std::uint8_t>(minCodeSize));
  const Bytes data = lzwEncode(reduced.indices, minCodeSize);
  out.insert(out.end(), data.begin(), data.end());
  out.push_back(0x3B);
  return writeBytes(out, path);
}

bool writePng(const QImage& source, const QString& path) {
  QImage out = source.convertToFormat(QImage::Format_ARGB32);
  // 72 dpi, as 72 / 0.0254 is about 2835 dots per metre.
  out.setDotsPerMeterX(2835);
  out.setDotsPerMeterY(2835);
  // Quality 0 asks Qt for the smallest PNG; the pixels are unaffected, as the format is lossless.
  return out.save(path, "PNG", 0);
}

bool writePalettePng(const QImage& source, const QString& path) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const Reduced reduced = reduceColours(image);
  QImage out(image.size(), QImage::Format_Indexed8);
  QList<QRgb> table{qRgba(0, 0, 0, 0)};
  for (const Rgb& c : reduced.palette) table.push_back(qRgb(c.r, c.g, c.b));
  out.setColorTable(table);
  // 72 dpi whatever screen the writer runs on, so that the same picture gives the same bytes.
  out.setDotsPerMeterX(2835);
  out.setDotsPerMeterY(2835);
  for (int y = 0; y < out.height(); ++y) {
    // QImage pads each line to a multiple of 4 bytes while the indices have no gaps, so the copy
    // goes row by row: at width 30, row 2 starts at index 60 but at byte 64 of the image.
    const std::uint8_t* from = reduced.indices.data() + static_cast<std::size_t>(y * out.width());
    std::copy(from, from + out.width(), out.scanLine(y));
  }
  return out.save(path, "PNG", 0);
}

}  // namespace gfx
