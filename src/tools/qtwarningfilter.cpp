/*
 * Installs a Qt message handler that drops one known warning and passes every other message on to
 * the handler it replaced.
 */
#include "tools/qtwarningfilter.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace ursa {

namespace {

QtMessageHandler previousHandler = nullptr;

void filterWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler) {
        previousHandler(type, context, message);
        return;
    }
    // Without an earlier handler, the message is formatted by Qt's message pattern and printed to
    // stderr.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void installToolWarningFilter()
{
    previousHandler = qInstallMessageHandler(filterWarning);
}

} // namespace ursa
