#pragma once

#include "base/PortAddress.h"

#include <QString>

namespace olt::base {
struct OpContext;
}

namespace olt::provisioning {

struct RegistrationState;

// The texts of the "批量生成参数" group and the registration row above it.
struct BatchRegistrationInput
{
    base::PortAddress address; // registration F/S/P fields
    QString pattern;           // "(B)" slot, "(P)" port, "(O)" running number
    QString start;             // first running number
    QString quantity;          // its text length is also the padding width
    bool zeroPadding = false;  // "编号补偿"
    QString authMode;          // the selected entry: "SN/MAC", "LOID" or "密码"
    QString serviceVlan;
};

// The "ONT 刷机" page: accept every auto-found ONT of one port.
struct ConfirmAllInput
{
    base::PortAddress address;
    QString lineProfile, serviceProfile;
};

// One ONT's code for running number n; zero padding keeps as many trailing
// characters of "0000" + n as the quantity text has.
QString batchCode(const QString &pattern, const QString &slot, const QString &port, qint64 n,
                  bool zeroPadding, const QString &quantityText);

// " loid-auth ", " password-auth ", or nothing for any other entry.
QString batchAuthWords(const QString &authMode);

// A quantity or start that is not a number counts as 0.
qint64 batchNumber(const QString &text);

struct BatchScriptParams
{
    bool gpon = true;
    QString lineProfile, serviceProfile;
    QString date; // the ONTs' description
};

// The whole "interface … ont add … quit" script of a batch.
QString batchScript(const BatchRegistrationInput &in, const BatchScriptParams &p);

// "注册码：" lines of the first five codes, whatever the quantity.
QString batchPreviewText(const BatchRegistrationInput &in);

QString confirmAllOntsScript(const ConfirmAllInput &in, bool gpon);

// Batch register by code. Returns true when the script was sent.
bool registerBatch(base::OpContext &ctx, RegistrationState &state,
                   const BatchRegistrationInput &in);

// Shows the five preview codes; sends, stores and logs nothing.
void previewBatch(base::OpContext &ctx, const BatchRegistrationInput &in);

// Sends the confirm-all script after the PON question; no log line.
bool confirmAllOnts(base::OpContext &ctx, const ConfirmAllInput &in);

} // namespace olt::provisioning
