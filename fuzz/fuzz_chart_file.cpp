// Loads arbitrary bytes as a chart file. A file that loads is saved, loaded and saved again:
// the two saved files must be the same bytes, or the writer and the reader disagree.
#include "model/TarvoChart.h"
#include "model/TarvoError.h"
#include "persistence/ChartFile.h"

#include "FuzzInputFile.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

// Saving back a chart of very many default categories says nothing new and slows the search.
constexpr int MaxCategoriesToSave = 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input =
        WriteFuzzFile(QStringLiteral("input.dtx"), reinterpret_cast<const char*>(data), size);
    const QString first = FuzzFolder().filePath("first.dtx");
    const QString second = FuzzFolder().filePath("second.dtx");

    TTarvoChart chart;
    try {
        LoadFromFile(chart, input);
    } catch (const ETarvoError&) {
        return 0;
    }
    if (chart.Categories().Count() > MaxCategoriesToSave)
        return 0;
    SaveToFile(chart, first);
    TTarvoChart reloaded;
    LoadFromFile(reloaded, first);
    SaveToFile(reloaded, second);

    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
        std::abort();
    return 0;
}
