#pragma once

#include "replies/ReplyParsers.h"

#include <QString>
#include <QStringList>

namespace olt::provisioning {

// The text after the first start marker up to the next end marker.
using replies::textBetween;

// The reply split into lines at CR LF.
QStringList replyLines(const QString &reply);

// A labelled value of a reply line as auto-find prints it: trimmed, then every
// ":" and every blank removed.
QString squeezeValue(const QString &value);

// A serial shown with its readable form, 4B4C5652DE135E2D (KLVR-DE135E2D), cut
// before the last "(" and trimmed; text without "(" is returned whole.
QString cutIdentity(const QString &identity);

} // namespace olt::provisioning
