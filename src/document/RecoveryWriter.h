#pragma once

#include "persistence/RecoveryFolder.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

class TChartDocument;

// Keeps a recovery copy of the document while it is modified, so that a crash, a power cut or a
// kill loses at most the last interval's work: every interval when the chart changed since the
// last copy, and at once when asked. Writing the copy changes nothing of the document; the copy
// goes as soon as the document is no longer modified (saved, undone back to its saved step, new
// or opened) and when the writer ends.
class TRecoveryWriter : public QObject {
    Q_OBJECT
public:
    TRecoveryWriter(TChartDocument& document, const QString& folder);
    ~TRecoveryWriter() override;

    void SetInterval(int seconds);
    // Writes the copy now when the document is modified and changed since the last copy.
    // Returns whether the copy holds the document as it is.
    bool WriteNow();
    // Removes the copy, for the document's changes are to be given up.
    void Discard();
    QString CopyPath() const { return FCopy.ChartPath(); }

signals:
    // A copy could not be written; said once until a copy is written again.
    void Failed(const QString& message);

private:
    void ModifiedChanged(bool modified);

    TChartDocument& FDocument;
    TRecoveryCopy FCopy;
    QTimer FTimer;
    // The document's generation the copy holds.
    std::optional<uint64_t> FWritten;
    bool FFailing = false;
};
