#pragma once

#include "figure.h"

#include <QWidget>

namespace velorim {

// The exercise's figure, painted from its model; read aloud through its accessible description.
class FigureView : public QWidget
{
    Q_OBJECT

public:
    explicit FigureView(QWidget *parent = nullptr);

    // Shows \a figure in place of the one shown.
    void setFigure(FigureModel figure);
    const FigureModel &figure() const { return model; }

    // \return the area the figure is drawn in, inside the view's paper.
    QRectF figureArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FigureModel model;
};

} // namespace velorim
