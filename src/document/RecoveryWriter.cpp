/*
 * The document's modified signal and a timer together keep one recovery copy. The signal starts
 * the timer, and a tick calls WriteNow, which compares the document's generation with the one last
 * written and skips a chart that has not changed since. Once the document is no longer modified,
 * the timer stops and the copy is removed.
 */
#include "document/RecoveryWriter.h"

#include "document/ChartDocument.h"
#include "model/TarvoError.h"
#include "persistence/ChartFile.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

TRecoveryWriter::TRecoveryWriter(TChartDocument& document, const QString& folder)
    : FDocument(document), FCopy(folder) {
    SetInterval(DefaultRecoveryIntervalSeconds);
    connect(&FTimer, &QTimer::timeout, this, &TRecoveryWriter::WriteNow);
    connect(&document, &TChartDocument::ModifiedChanged, this, &TRecoveryWriter::ModifiedChanged);
}

TRecoveryWriter::~TRecoveryWriter() = default;

void TRecoveryWriter::SetInterval(int seconds) { FTimer.setInterval(std::max(seconds, 1) * 1000); }

bool TRecoveryWriter::WriteNow() {
    if (!FDocument.Modified())
        return false;
    if (FWritten == FDocument.Generation())
        return true;
    try {
        FCopy.Write(ChartFileBytes(FDocument.Chart()),
                    {FDocument.FileName(), QDateTime::currentDateTime(),
                     QCoreApplication::applicationPid()});
        // Recorded only after Write has returned: a write that throws leaves the older generation
        // here, so the next tick tries again.
        FWritten = FDocument.Generation();
        FFailing = false;
        return true;
    } catch (const ETarvoError& error) {
        if (!FFailing)
            emit Failed(tr("Копия для восстановления не записана: %1").arg(error.Message()));
        FFailing = true;
        return false;
    }
}

void TRecoveryWriter::Discard() {
    FCopy.Remove();
    // Without this, WriteNow could take the removed copy for a current one while the generation
    // stays the same.
    FWritten.reset();
}

void TRecoveryWriter::ModifiedChanged(bool modified) {
    if (modified) {
        FTimer.start();
        return;
    }
    FTimer.stop();
    Discard();
}
