#pragma once

#include "replies/Rows.h"

#include <QColor>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

namespace olt::ui {

// The frame of the OLT drawn as 23 columns, one per slot (more when the OLT
// reports slots past 20), with each board named and marked 正常 or 异常.
// Everything is recomputed from the current size at every paint, so a
// resize redraws to scale.
class ChassisView : public QWidget
{
    Q_OBJECT
public:
    struct Text
    {
        QPoint at; // top-left corner
        QString text;
        QColor colour;
    };
    struct Drawing
    {
        QList<QLine> lines;  // black
        QList<QRect> boards; // red outline, filled (128,160,128)
        QList<Text> texts;
    };

    explicit ChassisView(QWidget *parent = nullptr);

    void setBoards(const QList<replies::BoardRow> &boards);
    const QList<replies::BoardRow> &boards() const { return m_boards; }

    static Drawing drawing(QSize size, const QList<replies::BoardRow> &boards);
    static const QColor &boardFill();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<replies::BoardRow> m_boards;
};

} // namespace olt::ui
