#pragma once

// What LibreOffice Calc put on the X clipboard for one copied block and what it showed in its
// cells, as scripts/calc-clipboard captured them into fixtures/calc/<case>/: the list of
// targets, a file for each target's data (pictures and documents compressed, and not read
// here), and cells.json.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QStringList>

#include <memory>
#include <vector>

// A cell as Calc showed it.
struct TCalcCell {
    QString Shown;
    QString Kind; // EMPTY, VALUE, TEXT or FORMULA
    double Value = 0;
    int FormatType = 0; // com.sun.star.util.NumberFormat bits

    bool IsDate() const { return Kind == u"VALUE" && (FormatType & (2 | 4)) != 0; }
    bool IsPercent() const { return Kind == u"VALUE" && (FormatType & 128) != 0; }
};

struct TCalcCapture {
    QStringList Targets;
    // Every target with a name of the form type/subtype, under that name, as a program on the
    // X display sees the clipboard.
    std::unique_ptr<QMimeData> Data;
    std::vector<std::vector<TCalcCell>> Cells;

    // The capture with only the named flavours.
    std::unique_ptr<QMimeData> Only(const QStringList& formats) const {
        auto data = std::make_unique<QMimeData>();
        for (const QString& format : formats)
            if (Data->hasFormat(format))
                data->setData(format, Data->data(format));
        return data;
    }
};

inline QString CalcFixturePath(const QString& name) {
    return QStringLiteral(TARVO_TEST_DATA_DIR "/persistence/fixtures/calc/") + name;
}

inline QByteArray ReadFixtureBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline TCalcCapture LoadCalcCapture(const QString& name) {
    TCalcCapture capture;
    const QDir dir(CalcFixturePath(name));
    capture.Targets = QString::fromUtf8(ReadFixtureBytes(dir.filePath(QStringLiteral("TARGETS"))))
                          .split(u'\n', Qt::SkipEmptyParts);
    capture.Data = std::make_unique<QMimeData>();
    for (qsizetype i = 0; i < capture.Targets.size(); ++i) {
        const QString& target = capture.Targets[i];
        const QStringList files =
            dir.entryList({QStringLiteral("%1-*").arg(i, 2, 10, QLatin1Char('0'))}, QDir::Files);
        if (files.size() != 1 || files[0].endsWith(QStringLiteral(".gz")) || !target.contains(u'/'))
            continue;
        capture.Data->setData(target, ReadFixtureBytes(dir.filePath(files[0])));
    }
    const QJsonObject cells =
        QJsonDocument::fromJson(ReadFixtureBytes(dir.filePath(QStringLiteral("cells.json"))))
            .object();
    for (const QJsonValue& row : cells.value(QStringLiteral("cells")).toArray()) {
        std::vector<TCalcCell>& line = capture.Cells.emplace_back();
        for (const QJsonValue& cell : row.toArray()) {
            const QJsonObject c = cell.toObject();
            line.push_back({c.value(QStringLiteral("shown")).toString(),
                            c.value(QStringLiteral("kind")).toString(),
                            c.value(QStringLiteral("value")).toDouble(),
                            c.value(QStringLiteral("formatType")).toInt()});
        }
    }
    return capture;
}
