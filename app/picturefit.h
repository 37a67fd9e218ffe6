#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace velorim {

// \return the size at which a picture is drawn in its frame: its own size when it fits,
// otherwise scaled down with its proportions kept, each scaled side truncated.
QSize FittedSize(QSize picture, QSize frame);

// \return the picture scaled to FittedSize, with its white pixels made transparent, to be drawn
// at the frame's top-left corner; at \a percent, the picture's own size is taken at that percent
// too, and it is drawn from the picture at that size, smooth.
QPixmap FramePicture(const QImage &picture, QSize frame, int percent = 100);

// \return the picture \a path of the program's resources, read by Qt's own reader of \a format
// ("bmp", "png"): Qt's image plugins, which the program needs no other way, are then not loaded.
QImage ResourcePicture(const QString &path, const QByteArray &format);

} // namespace velorim
