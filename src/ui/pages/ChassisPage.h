#pragma once

#include <QWidget>

namespace olt::ui {

class ChassisView;

// "机框状态": the chassis drawing.
class ChassisPage : public QWidget
{
    Q_OBJECT
public:
    ChassisPage();

    ChassisView &chassis() const { return *m_chassis; }
    // Left 15, top 0, 30 pixels narrower than the page tabs, their full height.
    void layOut();

private:
    ChassisView *m_chassis;
};

} // namespace olt::ui
