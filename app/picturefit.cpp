/*
 * Fits a bitmap to its frame and gives it a transparent ground. FramePicture edits the palette
 * first, then asks FittedSize for the final size, so that the pixels are scaled only once;
 * ResourcePicture decodes an image by a format named by its caller.
 */
#include "picturefit.h"

#include "zoom.h"

#include <QColor>
#include <QImageReader>

namespace velorim {

QSize FittedSize(QSize picture, QSize frame)
{
    if (picture.width() <= frame.width() && picture.height() <= frame.height())
        return picture;
    // Example: a picture 200 x 100 in a frame 100 x 40 has the ratio 2; the width 100 gives the
    // height 50, over 40, so the height becomes 40 and the width 80.
    const double ratio = double(picture.width()) / picture.height();
    int width, height;
    if (picture.width() > picture.height()) {
        width = frame.width();
        height = int(width / ratio);
        if (height > frame.height()) {
            height = frame.height();
            width = int(height * ratio);
        }
    } else {
        height = frame.height();
        width = int(height * ratio);
        if (width > frame.width()) {
            width = frame.width();
            height = int(width / ratio);
        }
    }
    return {width, height};
}

QPixmap FramePicture(const QImage &picture, QSize frame, int percent)
{
    // White becomes transparent through the palette, whatever the number of pixels.
    QImage strokes = picture.convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> palette = strokes.colorTable();
    for (QRgb &colour : palette) {
        if (colour == QColor(Qt::white).rgb())
            colour = qRgba(255, 255, 255, 0);
    }
    strokes.setColorTable(palette);
    // Smooth scaling blends neighbouring pixels, so it needs colours with their alpha, not palette
    // indexes.
    strokes = strokes.convertToFormat(QImage::Format_ARGB32);
    const QSize drawn = FittedSize(ScaledSize(strokes.size(), percent), frame);
    return QPixmap::fromImage(
        strokes.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage ResourcePicture(const QString &path, const QByteArray &format)
{
    QImageReader reader(path, format);
    // Guessing the format would ask every plugin first.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace velorim
