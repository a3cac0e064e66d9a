// Loads arbitrary bytes as a chart file. A file that loads is saved, loaded and saved again:
// the two saved files must be the same bytes, or the writer and the reader disagree.
#include "model/TarvoChart.h"
#include "model/TarvoError.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Saving back a chart of very many default categories says nothing new and slows the search.
constexpr int MaxCategoriesToSave = 1000;

const QTemporaryDir& Folder() {
    static const QTemporaryDir dir;
    return dir;
}

void WriteFile(const QString& path, const char* data, size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(data, qint64(size)) != qint64(size))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = Folder().filePath("input.dtx");
    const QString first = Folder().filePath("first.dtx");
    const QString second = Folder().filePath("second.dtx");
    WriteFile(input, reinterpret_cast<const char*>(data), size);

    TTarvoChart chart;
    try {
        chart.LoadFromFile(input);
    } catch (const ETarvoError&) {
        return 0;
    }
    if (chart.Categories().Count() > MaxCategoriesToSave)
        return 0;
    chart.SaveToFile(first);
    TTarvoChart reloaded;
    reloaded.LoadFromFile(first);
    reloaded.SaveToFile(second);

    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
        std::abort();
    return 0;
}
