#pragma once

#include "base/Settings.h"
#include "replies/GridModel.h"
#include "support/WindowRig.h"

#include <QTableView>

#include <QString>

namespace olt::test {

inline const QString kSnA = QStringLiteral("4B4C5652A1B2C3D4");
inline const QString kSnB = QStringLiteral("4B4C5652B0B1B2B3");
inline const QString kMac = QStringLiteral("0011-2233-4455");

// The operator's templates: each technology's interface block writes a
// description that names the technology, so the commands and the model show
// which template a service port was built from.
inline void writeTechnologyTemplates(base::Settings &s)
{
    s.write("基本", "GPON缺省", "ont modify 端口号 编号 desc GPON-槽号-端口号-编号");
    s.write("基本", "GPON业务流",
            "service-port 递增数值 vlan 业务外层 gpon 0/槽号/端口号 ont 编号 gemport 1 "
            "multi-service user-vlan 业务内层 tag-transform translate#");
    s.write("基本", "EPON缺省", "ont modify 端口号 编号 desc EPON-槽号-端口号-编号");
    s.write("基本", "EPON业务流",
            "service-port 递减数值 vlan 业务外层 epon 0/槽号/端口号 ont 编号 "
            "multi-service user-vlan 业务内层 tag-transform translate#");
    s.write("基本", "递增数值", "500");
    s.write("基本", "递减数值", "900");
}

// Puts the grid's cursor on the first row whose cell in the column holds
// the value; false when no row does.
inline bool selectRow(WindowRig &w, Grid grid, int column, const QString &value)
{
    replies::GridModel &model = w.grid(grid);
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.cell(r, column) == value) {
            w.gridView(grid).setCurrentIndex(model.index(r, 0));
            return true;
        }
    }
    return false;
}

} // namespace olt::test
