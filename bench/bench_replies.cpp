#include "app/Gbk.h"
#include "app/Questions.h"
#include "connection/Channel.h"
#include "app/Settings.h"
#include "provisioning/RegistrationState.h"
#include "replies/ChunkCleaner.h"
#include "replies/ReplyPipeline.h"
#include "support/Goals.h"
#include "support/Reference.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace olt;

class NullTargets : public replies::IReplyTargets
{
public:
    void setPane(replies::Pane, const QString &t) override { m_chars += t.size(); }
    void appendPane(replies::Pane, const QString &t) override { m_chars += t.size(); }
    void appendConsole(const QString &t) override { m_chars += t.size(); }
    void showOntList(const QList<replies::OntRow> &rows) override { m_rows += rows.size(); }
    void showAutoFound(const QList<replies::AutoFoundRow> &rows) override { m_rows += rows.size(); }
    void appendOntVersions(const QList<replies::OntVersionRow> &rows) override { m_rows += rows.size(); }
    void showBoards(const QList<replies::BoardRow> &rows) override { m_rows += rows.size(); }
    void setRegistrationSerial(const QString &) override {}
    replies::QueryFields queryFields() const override
    {
        replies::QueryFields f;
        f.listFrame = QStringLiteral("0");
        f.listSlot = QStringLiteral("1");
        f.listPort = QStringLiteral("3");
        return f;
    }
    bool autoRegistrationTicked() const override { return false; }
    qsizetype m_chars = 0;
    qsizetype m_rows = 0;
};

class NullFollowUps : public replies::IFollowUps
{
public:
    void autoFound(const QString &) override {}
    void registrationReply(const QString &) override {}
    void lookupReply(const QString &) override {}
    void servicePortReply(const QString &) override {}
};

class NullChannel : public connection::IChannel
{
public:
    bool send(const QString &) override { return true; }
};

class NullConnector : public replies::IConnector
{
public:
    bool connectToOlt() override { return true; }
};

class SilentQuestions : public app::IQuestions
{
public:
    app::Answer ask(const QString &, const QString &, app::Buttons, app::Icon) override
    {
        return app::Answer::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

// Registered-ONT table with a page break every 40 rows, the
// way the OLT sends it.
QByteArray listing(qsizetype size)
{
    {
        QByteArray out = "display ont info 0 1 3 all\r\n";
        const QByteArray erase = "\x1b[39D" + QByteArray(39, ' ') + "\x1b[39D";
        for (int i = 0; out.size() < size; ++i) {
            out += app::toGbk(QStringLiteral("  0/ 1/3  %1  48575443%2  激活        在线     正常     匹配     否\r\n")
                                  .arg(i % 128, 3)
                                  .arg(i, 8, 16, QLatin1Char('0')));
            if (i % 40 == 39)
                out += replies::ChunkCleaner::pagingPrompt() + erase;
        }
        return out + "\r\nMA5680T(config)#";
    }
}

QByteArray configuration(qsizetype size)
{
    {
        QByteArray out = "display current-configuration simple\r\n";
        for (int i = 0; out.size() < size; ++i)
            out += app::toGbk(QStringLiteral(" ont add 3 %1 sn-auth \"48575443%2\" omci ont-lineprofile-id 10 desc \"楼道\"\r\n")
                                  .arg(i % 128)
                                  .arg(i, 8, 16, QLatin1Char('0')));
        return out + "\r\nMA5680T(config)#";
    }
}

constexpr qsizetype kMiB = 1024 * 1024;

void feedInChunks(const QByteArray &reply, benchmark::State &state)
{
    QTemporaryDir dir;
    app::Settings settings(dir.path());
    SilentQuestions questions;
    NullChannel channel;
    NullConnector connector;
    NullTargets targets;
    NullFollowUps followUps;
    provisioning::RegistrationState registration;
    for (auto _ : state) {
        replies::ReplyPipeline pipeline(settings, questions, channel, connector, targets, followUps,
                                        registration);
        for (qsizetype at = 0; at < reply.size(); at += 1460)
            pipeline.onChunk(reply.mid(at, 1460));
        benchmark::DoNotOptimize(targets.m_rows);
    }
    state.counters["reply_bytes"] = double(reply.size());
}

void BM_PipelineListing(benchmark::State &state)
{
    feedInChunks(listing(state.range(0) * kMiB), state);
}
BENCHMARK(BM_PipelineListing)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_PipelineConfiguration(benchmark::State &state)
{
    feedInChunks(configuration(state.range(0) * kMiB), state);
}
BENCHMARK(BM_PipelineConfiguration)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// Printed for scale beside the pipeline's absolute times.
void BM_ReferenceReply(benchmark::State &state)
{
    const QByteArray bytes = listing(5 * kMiB);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::referenceSplit(bytes));
        benchmark::DoNotOptimize(bench::referenceDecode(bytes));
    }
}
BENCHMARK(BM_ReferenceReply)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return olt::bench::runWithGoals(
        argc, argv,
        // Linear cost: five times the reply may take about five times as long
        // (a quadratic pipeline takes twenty-five times).
        {{"BM_PipelineListing/5", "BM_PipelineListing/1", 6.5,
          "ONT listing, 5 MiB against 1 MiB, paged"},
         {"BM_PipelineConfiguration/5", "BM_PipelineConfiguration/1", 6.5,
          "running configuration, 5 MiB against 1 MiB"}});
}
