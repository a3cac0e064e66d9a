/*
 * Turns a picture into text: a line with its size, then a line for each record in drawing order.
 * DumpPicture leaves each line to DumpRecord, where std::visit picks the TDumper overload for the
 * record's type. The overloads build their lines from shared helpers and keep no state, so equal
 * pictures give equal text.
 */
#include "render/PictureDump.h"

namespace {
// Escaping the quote keeps one inside the text from passing for the closing one, and escaping line
// breaks keeps a record on one line.
QString Quoted(const QString& text) {
    QString result;
    result.reserve(text.size() + 2);
    result += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            result += QLatin1String("\\\\");
            break;
        case u'"':
            result += QLatin1String("\\\"");
            break;
        case u'\n':
            result += QLatin1String("\\n");
            break;
        case u'\r':
            result += QLatin1String("\\r");
            break;
        case u'\t':
            result += QLatin1String("\\t");
            break;
        default:
            // Two digits padded with zero, so code 0x1F becomes \x1f and code 1 becomes \x01.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                result += c;
        }
    }
    result += u'"';
    return result;
}

QString Rect(const TRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

QString Pen(const TPicturePen& pen) {
    return QStringLiteral("pen %1 %2").arg(pen.Color).arg(pen.Width);
}

// The letters come in a fixed order, so bold and italic give "bi"; the "-" keeps the field from
// being empty.
QString Style(TFontStyles style) {
    QString letters;
    if (style & fsBold)
        letters += u'b';
    if (style & fsItalic)
        letters += u'i';
    if (style & fsUnderline)
        letters += u'u';
    if (style & fsStrikeOut)
        letters += u's';
    return letters.isEmpty() ? QStringLiteral("-") : letters;
}

struct TDumper {
    QString operator()(const TLineRecord& r) const {
        return QStringLiteral("line %1 %2 %3 %4 ")
                   .arg(r.From.X)
                   .arg(r.From.Y)
                   .arg(r.To.X)
                   .arg(r.To.Y) +
               Pen(r.Pen);
    }
    QString operator()(const TRectRecord& r) const {
        // The parentheses are needed, as + binds tighter than the conditional operator.
        return QStringLiteral("rect ") + Rect(r.Rect) + u' ' +
               (r.Pen ? Pen(*r.Pen) : QStringLiteral("pen none")) + u' ' +
               (r.Brush ? QStringLiteral("brush %1").arg(*r.Brush) : QStringLiteral("brush none"));
    }
    QString operator()(const TFillRecord& r) const {
        return QStringLiteral("fill ") + Rect(r.Rect) + QStringLiteral(" %1").arg(r.Color);
    }
    QString operator()(const TGradientRecord& r) const {
        return QStringLiteral("gradient ") + Rect(r.Rect) +
               QStringLiteral(" %1 %2 %3")
                   .arg(r.Color1)
                   .arg(r.Color2)
                   .arg(r.Vertical ? QLatin1String("vert") : QLatin1String("horz"));
    }
    // Advances, charset and pitch are left out, so texts that differ only in these give the same
    // line.
    QString operator()(const TTextRecord& r) const {
        // The quoted strings are joined with + after each arg call has run, so a "%1" inside a
        // font name or text stays as it is.
        return QStringLiteral("text ") + Rect(r.Clip) +
               QStringLiteral(" at %1 %2 font ").arg(r.Origin.X).arg(r.Origin.Y) +
               Quoted(r.Font.Name) + QStringLiteral(" %1 ").arg(r.Font.Height) +
               Style(r.Font.Style) + QStringLiteral(" color %1 ").arg(r.Color) + Quoted(r.Text);
    }
};
} // namespace

QString DumpRecord(const TPictureRecord& record) { return std::visit(TDumper{}, record); }

QString DumpPicture(const TPicture& picture) {
    QString result = QStringLiteral("picture %1 %2\n").arg(picture.Width()).arg(picture.Height());
    for (const TPictureRecord& record : picture.Records()) {
        result += DumpRecord(record);
        result += u'\n';
    }
    return result;
}
