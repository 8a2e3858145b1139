// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/failed_check.h"

#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace test_support {

// Reports a failed support check through Qt Test while a test function runs, and otherwise ends
// the process without running destructors or exit handlers.
void FailCheck(const QString& what, std::source_location where)
{
    if (QTest::currentTestFunction()) {
        QTest::qFail(qPrintable(what), where.file_name(), int(where.line()));
        return;
    }
    std::fprintf(stderr, "FAIL: %s (%s:%u)\n", qPrintable(what), where.file_name(), where.line());
    std::fflush(stderr);
    std::_Exit(3);
}

} // namespace test_support
