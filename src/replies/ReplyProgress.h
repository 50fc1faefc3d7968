#pragma once

#include <QSet>
#include <QString>
#include <QStringView>

namespace olt::replies {

// How many ONTs an unfinished reply has listed so far, for the operator to
// watch a long listing arrive: table rows counted once per F/S/P and ONT ID
// (a listing names each ONT in two tables), a port's optical readings by
// ONT ID, and entries of the vertical
// layout (the auto-found list), one "F/S/P :" line each. Fed the reply's
// text as it comes; a line cut across pieces is counted once it is whole.
class ReplyProgress
{
public:
    void add(QStringView text);
    int onts() const { return int(m_keys.size()) + m_entries; }
    void clear();

private:
    void line(QStringView line);

    QString m_partial;
    QSet<quint64> m_keys;
    int m_entries = 0;
};

} // namespace olt::replies
