#pragma once

#include "store/StoreConfig.h"

#include <QString>

namespace olt::test {

// A database of its own on the throwaway PostgreSQL server scripts/test
// starts (OLT_TEST_PG_HOST, _PORT, _USER, _PASSWORD), dropped again when the
// object goes. Where that server is required (OLT_TEST_PG_REQUIRED=1, as
// scripts/test sets it), a missing server fails the test instead of skipping it.
class PgTestDatabase
{
public:
    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase &) = delete;
    PgTestDatabase &operator=(const PgTestDatabase &) = delete;

    bool available() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    static bool required();
    store::StoreConfig config() const { return m_config; }

private:
    bool run(const QString &sql);

    store::StoreConfig m_config;
    QString m_problem;
    QString m_admin; // the connection to the server's own database
};

} // namespace olt::test

// Skips, or fails where the server is required, when there is none.
#define OLT_NEED_PG(database)                                                                      \
    do {                                                                                           \
        if (!(database).available()) {                                                             \
            if (olt::test::PgTestDatabase::required())                                             \
                QFAIL(qPrintable((database).problem()));                                           \
            QSKIP(qPrintable((database).problem()));                                               \
        }                                                                                          \
    } while (false)
