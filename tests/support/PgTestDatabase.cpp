/*
 * Creates a database of its own on the test PostgreSQL server through an admin connection to the
 * server's "postgres" database, and drops it again in the destructor. Every failing step stores
 * its text in m_problem, and available() is just that text being empty. The constructor therefore
 * stops at the first failure, and the destructor drops the database only when nothing failed.
 */
#include "support/PgTestDatabase.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace olt::test {

namespace {
// Shared by every instance in the process, so objects alive at the same time in one process get
// different database names.
std::atomic<int> g_next{0};
}

bool PgTestDatabase::required()
{
    return qEnvironmentVariable("OLT_TEST_PG_REQUIRED") == QLatin1String("1");
}

PgTestDatabase::PgTestDatabase()
{
    const QString host = qEnvironmentVariable("OLT_TEST_PG_HOST");
    if (host.isEmpty()) {
        m_problem = QStringLiteral("no test PostgreSQL server (OLT_TEST_PG_HOST); scripts/test "
                                   "starts one");
        return;
    }
    m_config.kind = store::StoreKind::Postgres;
    m_config.host = host;
    m_config.port = qEnvironmentVariableIntValue("OLT_TEST_PG_PORT");
    m_config.user = qEnvironmentVariable("OLT_TEST_PG_USER");
    m_config.password = qEnvironmentVariable("OLT_TEST_PG_PASSWORD");
    // For example, pid 4242 and the third object made give olt_test_4242_2; the name goes into the
    // SQL unquoted.
    m_config.name = QStringLiteral("olt_test_%1_%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(g_next.fetch_add(1));
    // An empty m_admin tells the destructor that no connection was ever added, as when the host
    // variable is unset.
    m_admin = QStringLiteral("pg-admin-") + m_config.name;
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_admin);
    admin.setHostName(m_config.host);
    admin.setPort(m_config.port);
    admin.setUserName(m_config.user);
    admin.setPassword(m_config.password);
    admin.setDatabaseName(QStringLiteral("postgres"));
    if (!admin.open()) {
        m_problem =
            QStringLiteral("test PostgreSQL server not reachable: ") + admin.lastError().text();
        return;
    }
    if (!run(QStringLiteral("CREATE DATABASE ") + m_config.name))
        return;
}

PgTestDatabase::~PgTestDatabase()
{
    if (m_admin.isEmpty())
        return;
    // WITH (FORCE) ends any sessions still open on the database, so the drop does not fail because
    // a test left a connection behind.
    if (available())
        run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_config.name));
    // Passing false fetches the named connection without opening it again.
    QSqlDatabase::database(m_admin, false).close();
    QSqlDatabase::removeDatabase(m_admin);
}

bool PgTestDatabase::run(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_admin, false));
    if (q.exec(sql))
        return true;
    // The failing statement is kept in the text, so the skip or fail message shows which step
    // broke.
    m_problem = sql + QStringLiteral(": ") + q.lastError().text();
    return false;
}

} // namespace olt::test
