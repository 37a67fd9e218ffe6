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
    QImage strokes = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < strokes.height(); ++y) {
        for (int x = 0; x < strokes.width(); ++x) {
            if (strokes.pixelColor(x, y) == Qt::white)
                strokes.setPixelColor(x, y, Qt::transparent);
        }
    }
    return QPixmap::fromImage(strokes.scaled(FittedSize(strokes.size(), frame),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace velorim
