#include "picturefit.h"

#include <QColor>

namespace velorim {

QSize FittedSize(QSize picture, QSize frame)
{
    if (picture.width() <= frame.width() && picture.height() <= frame.height())
        return picture;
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

QPixmap FramePicture(const QImage &picture, QSize frame)
{
    // White becomes transparent through the palette, whatever the number of pixels.
    QImage strokes = picture.convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> palette = strokes.colorTable();
    for (QRgb &colour : palette) {
        if (colour == QColor(Qt::white).rgb())
            colour = qRgba(255, 255, 255, 0);
    }
    strokes.setColorTable(palette);
    strokes = strokes.convertToFormat(QImage::Format_ARGB32);
    return QPixmap::fromImage(strokes.scaled(FittedSize(strokes.size(), frame),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace velorim
