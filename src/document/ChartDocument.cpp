#include "document/ChartDocument.h"

#include "persistence/CategoryRows.h"
#include "persistence/ChartFile.h"
#include "render/Render.h"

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

void TChartDocument::Open(const QString& path) {
    const auto notModified = qScopeGuard([this] { SetModified(false); });
    Replace([this, &path] {
        LoadFromFile(FChart, path);
        FFileName = path;
    });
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

void TChartDocument::Import(const std::vector<TCategoryRow>& rows) {
    Replace([this, &rows] {
        FChart.Reset();
        TCategoriesCollection& categories = FChart.Categories();
        PutCategoryRows(categories, 0, rows);
        // Every imported category looks like the one of a new chart.
        const TCategory& model = categories[0];
        for (int i = 1; i < categories.Count(); ++i) {
            TCategory& category = categories[i];
            category.SetTitleMode(model.TitleMode());
            category.SetGrowthVisible(model.GrowthVisible());
            category.SetBarVisible(model.BarVisible());
            category.SetUseGradient(model.UseGradient());
            category.SetGradOrientation(model.GradOrientation());
            category.SetColor(model.Color());
            category.SetColor2(model.Color2());
            category.SetTableColor(model.TableColor());
        }
        FFileName = UntitledName;
    });
    SetModified(true);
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

bool TChartDocument::PutRows(int index, const std::vector<TCategoryRow>& rows) {
    return Change(TChartChange::ccCategories, [index, &rows](TTarvoChart& chart) {
        if (rows.empty())
            return false;
        PutCategoryRows(chart.Categories(), index, rows);
        return true;
    });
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
}

void TChartDocument::Render(TPicture& picture, bool Framed) { ::Render(FChart, picture, Framed); }
