#pragma once

#include "model/TarvoTypes.h"

#include <functional>
#include <memory>
#include <vector>

class TCategoriesCollection;
class TCategory;
class TTarvoChart;

// One value of a category in one column, with the segment's place once laid out.
class TSample {
public:
    double Value() const { return FValue; }
    void SetValue(double value) { FValue = value; }
    // Height of the segment and its lower edge above the plot bottom, in drawing points.
    int32_t H() const { return FH; }
    void SetH(int32_t h) { FH = h; }
    int32_t Y() const { return FY; }
    void SetY(int32_t y) { FY = y; }

private:
    double FValue = 0;
    int32_t FH = 0;
    int32_t FY = 0;
};

// The marker Growth returns when there is no growth to show.
constexpr double GrowthNone = 2147483647.0;

// What a category holds, apart from its place in the collection and its laid-out segments.
struct TCategoryContents {
    QString Title;
    double Value1 = 0;
    double Value2 = 0;
    TColor Color = clYellow;
    TColor Color2 = clOrange;
    TColor TableColor = clWhite;
    TTitleMode TitleMode = TTitleMode::tmHide;
    TGradOrientation GradOrientation = TGradOrientation::goHorz;
    bool UseGradient = true;
    bool GrowthVisible = false;
    bool BarVisible = true;
};

class TCategory {
public:
    explicit TCategory(TCategoriesCollection* collection);
    TCategory(const TCategory&) = delete;
    TCategory& operator=(const TCategory&) = delete;

    TCategoriesCollection* Collection() const { return FCollection; }
    int Index() const;
    void SetIndex(int index);

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title);
    TTitleMode TitleMode() const { return FTitleMode; }
    void SetTitleMode(TTitleMode mode) { FTitleMode = mode; }
    TSample& Sample1() { return FSample1; }
    const TSample& Sample1() const { return FSample1; }
    TSample& Sample2() { return FSample2; }
    const TSample& Sample2() const { return FSample2; }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    TColor Color2() const { return FColor2; }
    void SetColor2(TColor color) { FColor2 = color; }
    TColor TableColor() const { return FTableColor; }
    void SetTableColor(TColor color) { FTableColor = color; }
    TGradOrientation GradOrientation() const { return FGradOrientation; }
    void SetGradOrientation(TGradOrientation o) { FGradOrientation = o; }
    bool UseGradient() const { return FUseGradient; }
    void SetUseGradient(bool use) { FUseGradient = use; }
    bool GrowthVisible() const { return FGrowthVisible; }
    void SetGrowthVisible(bool visible) { FGrowthVisible = visible; }
    bool BarVisible() const { return FBarVisible; }
    void SetBarVisible(bool visible) { FBarVisible = visible; }

    // Growth of value 2 over value 1 in percent, or GrowthNone when value 1 is zero.
    double Growth() const;

    TCategoryContents Contents() const;
    // A changed title is reported to the collection, as SetTitle does.
    void SetContents(const TCategoryContents& contents);

private:
    friend class TCategoriesCollection;
    TCategoriesCollection* FCollection;
    QString FTitle;
    TTitleMode FTitleMode = TTitleMode::tmHide;
    TSample FSample1;
    TSample FSample2;
    TColor FColor = clYellow;
    TColor FColor2 = clOrange;
    TColor FTableColor = clWhite;
    TGradOrientation FGradOrientation = TGradOrientation::goHorz;
    bool FUseGradient = true;
    bool FGrowthVisible = false;
    bool FBarVisible = true;
};

// The listener of the collection: the changed category, or none for structural changes.
using TItemChangeEvent = std::function<void(TCategory*)>;

// The ordered categories of a chart. Index 0 is the bottom segment and the bottom table row.
class TCategoriesCollection {
public:
    explicit TCategoriesCollection(TTarvoChart* owner);
    TCategoriesCollection(const TCategoriesCollection&) = delete;
    TCategoriesCollection& operator=(const TCategoriesCollection&) = delete;
    ~TCategoriesCollection();

    TTarvoChart* Owner() const { return FOwner; }
    int Count() const { return int(FItems.size()); }
    TCategory& Items(int index) { return *FItems.at(index); }
    const TCategory& Items(int index) const { return *FItems.at(index); }
    TCategory& operator[](int index) { return *FItems[index]; }
    const TCategory& operator[](int index) const { return *FItems[index]; }

    TCategory& Add();
    TCategory& Insert(int index);
    // Count new categories from index on, and the removal of count categories from index on.
    void Insert(int index, int count);
    void Delete(int index);
    void Delete(int index, int count);
    void Move(int from, int to);
    void Clear();
    // Takes the other collection's categories in place of these; the other one is left empty.
    void TakeItems(TCategoriesCollection& other);
    void BeginUpdate();
    void EndUpdate();

    double Sample1Sum() const;
    double Sample2Sum() const;
    // The larger column sum; rightTaller is true only when the right sum is strictly larger.
    double MaxSum(bool& rightTaller) const;

    TItemChangeEvent OnItemChange;

private:
    friend class TCategory;
    int IndexOf(const TCategory* category) const;
    void Changed(TCategory* item);
    void DoItemChange(TCategory* item);

    TTarvoChart* FOwner;
    std::vector<std::unique_ptr<TCategory>> FItems;
    int FUpdateCount = 0;
};

// Holds a batch of collection changes open for its lifetime.
class TCategoriesUpdate {
public:
    explicit TCategoriesUpdate(TCategoriesCollection& c) : FCollection(c) { c.BeginUpdate(); }
    ~TCategoriesUpdate() { FCollection.EndUpdate(); }
    TCategoriesUpdate(const TCategoriesUpdate&) = delete;
    TCategoriesUpdate& operator=(const TCategoriesUpdate&) = delete;

private:
    TCategoriesCollection& FCollection;
};
