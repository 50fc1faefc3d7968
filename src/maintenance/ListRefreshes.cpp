/*
 * Builds the ONT list and ONT version commands at frame, board or port scope and sends them. The
 * matching grid is cleared only after the write is accepted. A port-scope list refresh also saves
 * its frame, slot and port to settings. The selected-version query reads the version grid's cursor
 * row instead of an address and leaves the grid untouched.
 */
#include "maintenance/ListRefreshes.h"

#include "base/SettingKeys.h"
#include "base/SettingsSave.h"
#include "maintenance/QueryMessages.h"

namespace olt::maintenance {

namespace {

// Appends fields by scope: Frame gives the frame only, Board adds the slot, and Port adds slot and
// port. For example, frame 0 and slot 1 at Board scope give "<command>0 1 all\r\n".
QString scoped(const QString &command, ListScope scope, const base::PortAddress &f)
{
    QString out = command + f.frame;
    if (scope != ListScope::Frame)
        out += u' ' + f.slot;
    if (scope == ListScope::Port)
        out += u' ' + f.port;
    return out + QStringLiteral(" all\r\n");
}

} // namespace

QString ontListScript(ListScope scope, const base::PortAddress &address)
{
    return scoped(QStringLiteral("display ont info "), scope, address);
}

QString ontVersionScript(ListScope scope, const base::PortAddress &address)
{
    const QString script = scoped(QStringLiteral("display ont version "), scope, address);
    // Only the port-scope version query gets two extra line endings.
    return scope == ListScope::Port ? script + QStringLiteral("\r\n\r\n") : script;
}

bool refreshOntList(base::OpContext &ctx, IMaintenanceView &view, ListScope scope,
                    const base::PortAddress &address)
{
    // The grid keeps its rows when the query did not go.
    const bool accepted = ctx.channel.send(ontListScript(scope, address));
    if (!accepted)
        return false;
    view.clearOntList();
    // Only the port scope stores the address, and only after the accepted write and the grid
    // clear.
    if (scope == ListScope::Port) {
        base::saveSettings(ctx.settings, ctx.questions,
                           {{base::keys::kOntFrame, address.frame},
                            {base::keys::kOntSlot, address.slot},
                            {base::keys::kOntPort, address.port}});
    }
    return true;
}

bool refreshOntVersions(base::OpContext &ctx, IMaintenanceView &view, ListScope scope,
                        const base::PortAddress &address)
{
    if (!ctx.channel.send(ontVersionScript(scope, address)))
        return false;
    view.clearOntVersions();
    return true;
}

QString selectedVersionScript(const operations::SelectedOnt &row)
{
    return QStringLiteral("display ont version ") + operations::SelectedOnt::spaced(row.fsp) +
           u' ' + row.ontId + QStringLiteral("\r\n\r\n");
}

bool querySelectedVersion(base::OpContext &ctx, IMaintenanceView &view)
{
    const std::optional<operations::SelectedOnt> row = view.selectedOntVersion();
    // A missing row or one with an empty F/S/P sends nothing.
    if (!row || row->fsp.isEmpty())
        return false;
    return sendConfirmed(ctx, selectedVersionScript(*row));
}

} // namespace olt::maintenance
