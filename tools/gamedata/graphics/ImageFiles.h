#pragma once

#include <QImage>
#include <QString>

namespace gfx {

// Each writer creates the file anew and returns false when it could not be written completely.

// 24-bit uncompressed BMP (the picture is flattened onto its own colours, alpha ignored).
bool writeBmp(const QImage& image, const QString& path);

// Single-image ICO: 32-bit BGRA bitmap plus the 1-bit AND mask, transparent where alpha is 0.
bool writeIco(const QImage& image, const QString& path);

// GIF89a with one transparent palette entry; pixels with alpha below one half are transparent,
// the rest are reduced to at most 255 colours by median cut.
bool writeGif(const QImage& image, const QString& path);

// 32-bit PNG with its alpha channel, as the desktop's icon themes take it.
bool writePng(const QImage& image, const QString& path);

// PNG of at most 256 colours, reduced as for the GIF: a small file for a picture that is only
// looked at, never loaded by the game.
bool writePalettePng(const QImage& image, const QString& path);

}  // namespace gfx
