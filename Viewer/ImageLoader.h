// Reads an image file for the viewer with every check that keeps bad input from harming it: a
// missing file, a file that is no image, a truncated or corrupt one and one too large to hold
// are refused with a message a person can act on.
#pragma once

#include <QImage>
#include <QString>

class QIODevice;

struct LoadedImage {
    QImage image;              // null when the file was refused
    QString error;             // why it was refused
    // The file's resolution across and down, or the default when it stores none.
    double dotsPerInchX = 0.0;
    double dotsPerInchY = 0.0;
    bool resolutionStored = false;
};

// The most memory one image may take, in bytes of its decoded pixels.
inline constexpr qint64 kMaxImageBytes = qint64{1} << 30;

LoadedImage loadImage(const QString& path);
// The same checks on an open device; fileName names it in the message and, for a QFile, its
// suffix is the decoders' first guess, as for a path.
LoadedImage loadImage(QIODevice& device, const QString& fileName);
