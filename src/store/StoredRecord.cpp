/*
 * Converts operation records to and from the row form the store keeps, with each line's verdict
 * packed into a compact JSON detail string. computeHash chains a row to the one before by hashing
 * prevHash with the row's fields. toJsonLine and fromJsonLine read and write the
 * one-object-per-line pending file, leaving seq and the hashes out.
 */
#include "store/StoredRecord.h"

#include "verdicts/OperationRecord.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace olt::store {

namespace {

QJsonArray toArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QStringList toList(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list.append(v.toString());
    return list;
}

// Builds the detail JSON that toOperation reads back: reason, results, remarks, splitPerLine and a
// lines array with command, outcome key, reason, results and reply lines.
QString detailOf(const verdicts::OperationRecord &record)
{
    QJsonArray lines;
    for (const verdicts::LineVerdict &line : record.lines) {
        lines.append(QJsonObject{{QStringLiteral("command"), line.command},
                                 {QStringLiteral("outcome"), verdicts::outcomeKey(line.outcome)},
                                 {QStringLiteral("reason"), line.reason},
                                 {QStringLiteral("results"), toArray(line.results)},
                                 {QStringLiteral("reply"), toArray(line.excerpt.lines())}});
    }
    const QJsonObject detail{{QStringLiteral("reason"), record.reason},
                             {QStringLiteral("results"), toArray(record.results)},
                             {QStringLiteral("remarks"), toArray(record.remarks)},
                             {QStringLiteral("splitPerLine"), record.splitPerLine},
                             {QStringLiteral("lines"), lines}};
    return QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact));
}

verdicts::Outcome outcomeOf(const QString &key)
{
    // A key this version does not know stays visible as "no answer" rather than success.
    return verdicts::outcomeFromKey(key).value_or(verdicts::Outcome::NoAnswer);
}

} // namespace

StoredRecord StoredRecord::fromOperation(const verdicts::OperationRecord &record,
                                         const QString &olt, const QString &oltAddress,
                                         const QString &osUser)
{
    // seq, prevHash and hash stay at their defaults here.
    StoredRecord stored;
    // Stored in UTC so timeText and the hash see the same instant wherever the program runs.
    stored.sentAt = record.time.toUTC();
    stored.olt = olt;
    stored.oltAddress = oltAddress;
    stored.osUser = osUser;
    stored.caption = record.caption;
    stored.target = record.target;
    stored.script = record.script;
    stored.unattended = record.unattended;
    // An operation not yet done is stored as Pending whatever verdict it holds.
    stored.verdict =
        verdicts::outcomeKey(record.done ? record.verdict : verdicts::Outcome::Pending);
    stored.verdictText = record.verdictText();
    stored.detail = detailOf(record);
    return stored;
}

verdicts::OperationRecord StoredRecord::toOperation() const
{
    verdicts::OperationRecord record;
    // seq becomes the list id, narrowed to int.
    record.id = int(seq);
    record.time = sentAt.toLocalTime();
    record.caption = caption;
    record.target = target;
    record.script = script;
    record.unattended = unattended;
    record.verdict = outcomeOf(verdict);
    // done is derived rather than stored: only a Pending verdict reads back as not done.
    record.done = record.verdict != verdicts::Outcome::Pending;
    // Detail that is not a JSON object parses to an empty object, leaving reason, results and
    // lines empty.
    const QJsonObject d = QJsonDocument::fromJson(detail.toUtf8()).object();
    record.reason = d.value(QStringLiteral("reason")).toString();
    record.results = toList(d.value(QStringLiteral("results")));
    record.remarks = toList(d.value(QStringLiteral("remarks")));
    // A missing splitPerLine reads as true.
    record.splitPerLine = d.value(QStringLiteral("splitPerLine")).toBool(true);
    for (const QJsonValue &v : d.value(QStringLiteral("lines")).toArray()) {
        const QJsonObject o = v.toObject();
        verdicts::LineVerdict line;
        line.command = o.value(QStringLiteral("command")).toString();
        line.outcome = outcomeOf(o.value(QStringLiteral("outcome")).toString());
        line.reason = o.value(QStringLiteral("reason")).toString();
        line.results = toList(o.value(QStringLiteral("results")));
        for (const QString &reply : toList(o.value(QStringLiteral("reply"))))
            line.excerpt.append(reply);
        record.lines.append(line);
    }
    return record;
}

QString StoredRecord::timeText(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QDateTime StoredRecord::timeFromText(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // The parsed time is marked as UTC whatever offset the text carried. Text that does not parse
    // gives an invalid time, which fromJsonLine rejects.
    time.setTimeSpec(Qt::UTC);
    return time;
}

QString StoredRecord::computeHash() const
{
    QCryptographicHash sha(QCryptographicHash::Sha256);
    // Each field with its length first, so no two records' fields run together alike.
    const auto add = [&sha](const QString &field) {
        const QByteArray bytes = field.toUtf8();
        sha.addData(QByteArray::number(bytes.size()) + ':');
        sha.addData(bytes);
    };
    add(prevHash);
    // seq is part of the hash, so moving a row to another place in the chain changes its hash.
    // hash itself is left out.
    add(QString::number(seq));
    add(timeText(sentAt));
    for (const QString *field : {&olt, &oltAddress, &osUser, &caption, &target, &script})
        add(*field);
    add(unattended ? QStringLiteral("1") : QStringLiteral("0"));
    for (const QString *field : {&verdict, &verdictText, &detail})
        add(*field);
    // toHex gives 64 lowercase hex characters for SHA-256.
    return QString::fromLatin1(sha.result().toHex());
}

QString StoredRecord::currentOsUser()
{
    // USERNAME is tried first, then USER; if neither is set the result is empty.
    QString user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("USER");
    return user;
}

QByteArray StoredRecord::toJsonLine() const
{
    // seq, prevHash and hash are not written, so a record read back is chained afresh when the
    // store takes it.
    const QJsonObject o{{QStringLiteral("sentAt"), timeText(sentAt)},
                        {QStringLiteral("olt"), olt},
                        {QStringLiteral("oltAddress"), oltAddress},
                        {QStringLiteral("osUser"), osUser},
                        {QStringLiteral("caption"), caption},
                        {QStringLiteral("target"), target},
                        {QStringLiteral("script"), script},
                        {QStringLiteral("unattended"), unattended},
                        {QStringLiteral("verdict"), verdict},
                        {QStringLiteral("verdictText"), verdictText},
                        {QStringLiteral("detail"), detail}};
    // The trailing newline is what lets start split the file with readLine.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

bool StoredRecord::fromJsonLine(const QByteArray &line, StoredRecord &record)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    // On a parse error the caller's record is left untouched.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    // Cleared first, so keys missing from the line come back empty or false rather than keeping
    // old values.
    record = {};
    record.sentAt = timeFromText(o.value(QStringLiteral("sentAt")).toString());
    if (!record.sentAt.isValid())
        return false;
    record.olt = o.value(QStringLiteral("olt")).toString();
    record.oltAddress = o.value(QStringLiteral("oltAddress")).toString();
    record.osUser = o.value(QStringLiteral("osUser")).toString();
    record.caption = o.value(QStringLiteral("caption")).toString();
    record.target = o.value(QStringLiteral("target")).toString();
    record.script = o.value(QStringLiteral("script")).toString();
    record.unattended = o.value(QStringLiteral("unattended")).toBool();
    record.verdict = o.value(QStringLiteral("verdict")).toString();
    record.verdictText = o.value(QStringLiteral("verdictText")).toString();
    record.detail = o.value(QStringLiteral("detail")).toString();
    return true;
}

} // namespace olt::store
