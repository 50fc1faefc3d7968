#pragma once

#include "base/OpContext.h"
#include "maintenance/IMaintenanceView.h"

#include <QString>

namespace olt::maintenance {

// The six "修改ONT" members of the ONT list's context menu.
enum class OntAttribute { Loid, Description, ServiceProfile, Password, Serial, LineProfile };

struct OntModifyTexts
{
    QString prompt;
    QString title;
    QString initial;
    QString keyword;     // " loid " and the like, between the ONT number and the value
    QString tail;        // after the value
    QString logHead;     // before the ONT number
    QString serialLabel; // before the serial number (differs between members)
    QString valueLabel;  // before the new value
    QString finalMessage;
};

OntModifyTexts ontModifyTexts(OntAttribute attribute);

// "interface <pon> <frame/slot>\r\nont modify <port> <ont> <keyword><value><tail>"
QString ontModifyScript(OntAttribute attribute, const QString &pon,
                        const operations::SelectedOnt &row, const QString &value);

// The log text after the time stamp. The password is never written in the clear.
QString ontModifyLogText(OntAttribute attribute, const operations::SelectedOnt &row,
                         const QString &value);

// Confirmation, input box, PON question, send, log line, final message.
// Returns whether a script was sent.
bool modifyOnt(base::OpContext &ctx, const IMaintenanceView &view, OntAttribute attribute);

// The confirmation shared by the members.
QString ontModifyQuestion(const operations::SelectedOnt &row);

inline constexpr char16_t kMaskedPassword[] = u"******";

} // namespace olt::maintenance
