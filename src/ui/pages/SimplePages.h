#pragma once

#include "app/StartupWindow.h"
#include "base/OpContext.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace olt::maintenance {
class IMaintenanceView;
}

namespace olt::ui {

class Availability;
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

// "板卡管理": board operations by board field.
class BoardPage : public QWidget
{
    Q_OBJECT
public:
    BoardPage(base::OpContext &ops, Availability &available);

    QPlainTextEdit &pane() const { return *m_pane; }
    void setField(app::FieldId field, const QString &text);

private:
    QList<QLineEdit *> m_fields;
    QPlainTextEdit *m_pane;
};

// "查询功能": function queries and fixed queries.
class QueryPage : public QWidget
{
    Q_OBJECT
public:
    QueryPage(base::OpContext &ops, Availability &available, maintenance::IMaintenanceView &view);

    QPlainTextEdit &pane() const { return *m_pane; }

private:
    QComboBox *m_function;
    QPlainTextEdit *m_pane;
};

// "报警状态": the alarm pane.
class AlarmPage : public QWidget
{
    Q_OBJECT
public:
    AlarmPage(base::OpContext &ops, Availability &available);

    QPlainTextEdit &pane() const { return *m_pane; }

private:
    QPlainTextEdit *m_pane;
};

} // namespace olt::ui
