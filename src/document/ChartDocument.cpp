#include "document/ChartDocument.h"

#include "model/NumberPicture.h"
#include "model/TickSteps.h"
#include "persistence/CategoryRows.h"
#include "persistence/ChartFile.h"
#include "render/Render.h"

#include <QCoreApplication>
#include <QLocale>
#include <QScopeGuard>

#include <exception>

TChartDocument::TChartDocument(QObject* parent) : QObject(parent) {
    FChart.Reset();
    FChart.Categories().OnItemChange = [this](TCategory*) { emit CategoriesChanged(); };
}

TChartDocument::~TChartDocument() = default;

void TChartDocument::SetModified(bool modified) {
    FModified = modified;
    emit ModifiedChanged(modified);
}

bool TChartDocument::Change(TChartChange change, const std::function<bool(TTarvoChart&)>& edit) {
    const auto changed = [this, change] {
        if (change != TChartChange::ccPatterns)
            SetModified(true);
        emit Changed(change);
    };
    try {
        if (!edit(FChart))
            return false;
    } catch (...) {
        // What the edit wrote before it failed is in the chart, and must not be lost without
        // the save question.
        changed();
        throw;
    }
    changed();
    return true;
}

QString TChartDocument::ShownFileName() const { return IsUntitled() ? tr("Без имени") : FFileName; }

void TChartDocument::Replace(const std::function<void()>& load) {
    std::exception_ptr failure;
    {
        // The collection reports the whole load once, when the update ends.
        TCategoriesUpdate update(FChart.Categories());
        try {
            load();
        } catch (...) {
            failure = std::current_exception();
            FChart.Reset();
            FFileName = UntitledName;
        }
    }
    emit FileNameChanged(FFileName);
    emit Replaced();
    if (failure)
        std::rethrow_exception(failure);
}

void TChartDocument::New() {
    Replace([this] {
        FChart.Reset();
        FFileName = UntitledName;
    });
    SetModified(false);
}

QString TChartDocument::Open(const QString& path) {
    const auto notModified = qScopeGuard([this] { SetModified(false); });
    QString note;
    Replace([this, &path, &note] {
        note = LoadFromFile(FChart, path);
        FFileName = path;
    });
    return note;
}

bool TChartDocument::Save() {
    if (IsUntitled())
        return false;
    SaveToFile(FChart, FFileName);
    SetModified(false);
    return true;
}

void TChartDocument::SaveAs(const QString& path) {
    FFileName = path;
    SaveToFile(FChart, FFileName);
    emit FileNameChanged(FFileName);
    SetModified(false);
}

QString AutoStepMessage(const TTarvoChart& chart, const TRowsPut& put) {
    return QCoreApplication::translate("TChartDocument",
                                       "Шаг меток по вертикальной оси теперь выбирается "
                                       "автоматически: с шагом %1 меток было бы %2")
        .arg(FormatFloat(chart.NumFormat(), chart.VertAxis().TickStep()),
             QLocale().toString(qlonglong(put.FixedStepTicks)));
}

TRowsPut TChartDocument::PutRowsInto(TTarvoChart& chart, int index, const TCategoryRows& rows) {
    TRowsPut put;
    PutCategoryRows(chart.Categories(), index, rows.Rows);
    PutColumnCaptions(chart, rows);
    TTarvoVertAxis& axis = chart.VertAxis();
    bool rightTaller = false;
    const double max = chart.Categories().MaxSum(rightTaller);
    if (!axis.AutoStep() && FixedStepDrawsTooManyTicks(max, axis.TickStep())) {
        put.FixedStepTicks = TickCount(max, axis.TickStep());
        axis.SetAutoStep(true);
    }
    put.Changed = true;
    return put;
}

TRowsPut TChartDocument::Import(const TCategoryRows& rows) {
    TRowsPut put;
    Replace([this, &rows, &put] {
        FChart.Reset();
        FChart.Categories().Clear();
        put = PutRowsInto(FChart, 0, rows);
        FFileName = UntitledName;
    });
    SetModified(true);
    return put;
}

bool TChartDocument::InsertCategory(int index) {
    return Change(TChartChange::ccCategories, [index](TTarvoChart& chart) {
        TCategoriesCollection& categories = chart.Categories();
        if (index < 0 || index > categories.Count())
            return false;
        categories.Insert(index);
        return true;
    });
}

bool TChartDocument::DeleteCategory(int index) {
    return Change(TChartChange::ccCategories, [index](TTarvoChart& chart) {
        TCategoriesCollection& categories = chart.Categories();
        if (index < 0 || index >= categories.Count() || categories.Count() < 2)
            return false;
        categories.Delete(index);
        return true;
    });
}

bool TChartDocument::MoveCategory(int from, int to) {
    return Change(TChartChange::ccCategories, [from, to](TTarvoChart& chart) {
        TCategoriesCollection& categories = chart.Categories();
        const int count = categories.Count();
        if (from < 0 || from >= count || to < 0 || to >= count || from == to)
            return false;
        categories[from].SetIndex(to);
        return true;
    });
}

bool TChartDocument::SwapColors(int index) {
    return ChangeCategory(index, [](TCategory& category) {
        const TColor color = category.Color();
        category.SetColor(category.Color2());
        category.SetColor2(color);
    });
}

bool TChartDocument::SwapValues(int index) {
    return ChangeCategory(index, [](TCategory& category) {
        const double value1 = category.Sample1().Value();
        category.Sample1().SetValue(category.Sample2().Value());
        category.Sample2().SetValue(value1);
    });
}

TRowsPut TChartDocument::PutRows(int index, const TCategoryRows& rows) {
    TRowsPut put;
    Change(TChartChange::ccCategories, [index, &rows, &put](TTarvoChart& chart) {
        if (rows.Rows.empty() && rows.Value1Caption.isEmpty() && rows.Value2Caption.isEmpty())
            return false;
        put = PutRowsInto(chart, index, rows);
        return true;
    });
    return put;
}

bool TChartDocument::ChangeCategory(int index, const std::function<void(TCategory&)>& edit) {
    return Change(TChartChange::ccCategories, [index, &edit](TTarvoChart& chart) {
        TCategoriesCollection& categories = chart.Categories();
        if (index < 0 || index >= categories.Count())
            return false;
        edit(categories[index]);
        return true;
    });
}

void TChartDocument::TakeNumberPatterns(const QString& numFormat, const QString& growthFormat) {
    FChart.SetNumFormat(numFormat);
    FChart.SetGrowthFormat(growthFormat);
    emit Changed(TChartChange::ccPatterns);
}

void TChartDocument::Render(TPicture& picture, bool Framed) { ::Render(FChart, picture, Framed); }
