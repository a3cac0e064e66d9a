/*
 * The collection owns its categories and tells one listener of changes: a changed title names its
 * category, a structural change passes null. Reports go through Changed, which stays silent while
 * an update is open; closing the outermost update sends a single null report in their place. Each
 * category points back to its collection, both to report and to find its own index.
 */
#include "model/Categories.h"

#include <algorithm>

TCategory::TCategory(TCategoriesCollection* collection) : FCollection(collection) {}

// The index is searched for on each call, not stored, so inserting or moving needs no renumbering,
// but a loop over Index() costs quadratic time.
int TCategory::Index() const { return FCollection->IndexOf(this); }

void TCategory::SetIndex(int index) { FCollection->Move(Index(), index); }

void TCategory::SetTitle(const QString& title) {
    if (title == FTitle)
        return;
    FTitle = title;
    FCollection->Changed(this);
}

double TCategory::Growth() const {
    if (FSample1.Value() == 0)
        return GrowthNone;
    const long double v1 = FSample1.Value();
    const long double v2 = FSample2.Value();
    // From 50 to 75 gives 50. The division keeps the sign of the first value, so from -50 to -25
    // gives -50, although the value rose.
    const double growth = double((v2 - v1) / v1 * 100.0L);
    return growth;
}

TCategoryContents TCategory::Contents() const {
    return {FTitle,     FSample1.Value(), FSample2.Value(), FColor,         FColor2,    FTableColor,
            FTitleMode, FGradOrientation, FUseGradient,     FGrowthVisible, FBarVisible};
}

// The title goes last, so a listener told of it finds the other fields already in place. When only
// values or colours differ, nothing is reported.
void TCategory::SetContents(const TCategoryContents& contents) {
    FSample1.SetValue(contents.Value1);
    FSample2.SetValue(contents.Value2);
    FColor = contents.Color;
    FColor2 = contents.Color2;
    FTableColor = contents.TableColor;
    FTitleMode = contents.TitleMode;
    FGradOrientation = contents.GradOrientation;
    FUseGradient = contents.UseGradient;
    FGrowthVisible = contents.GrowthVisible;
    FBarVisible = contents.BarVisible;
    SetTitle(contents.Title);
}

TCategoriesCollection::TCategoriesCollection(TTarvoChart* owner) : FOwner(owner) {}

TCategoriesCollection::~TCategoriesCollection() {
    OnItemChange = nullptr;
    FItems.clear();
}

TCategory& TCategoriesCollection::Add() {
    // Categories are held by pointer, so references to them stay valid when the vector grows or is
    // reordered.
    FItems.push_back(std::make_unique<TCategory>(this));
    TCategory& added = *FItems.back();
    Changed(nullptr);
    return added;
}

TCategory& TCategoriesCollection::Insert(int index) {
    index = std::clamp(index, 0, Count());
    auto it = FItems.insert(FItems.begin() + index, std::make_unique<TCategory>(this));
    TCategory& inserted = **it;
    Changed(nullptr);
    return inserted;
}

void TCategoriesCollection::Insert(int index, int count) {
    index = std::clamp(index, 0, Count());
    std::vector<std::unique_ptr<TCategory>> added(size_t(std::max(count, 0)));
    for (auto& category : added)
        category = std::make_unique<TCategory>(this);
    // The categories go in by one move of the whole range, so the listener hears of them once, not
    // once for each.
    FItems.insert(FItems.begin() + index, std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
    Changed(nullptr);
}

void TCategoriesCollection::Delete(int index) {
    FItems.erase(FItems.begin() + index);
    Changed(nullptr);
}

void TCategoriesCollection::Delete(int index, int count) {
    // Nothing is clamped here, unlike in Insert: index and index + count must both lie within the
    // collection.
    FItems.erase(FItems.begin() + index, FItems.begin() + index + count);
    Changed(nullptr);
}

void TCategoriesCollection::Move(int from, int to) {
    if (from < 0 || from >= Count())
        return;
    // The target is the index the category has after the move: moving 0 to 2 in A B C D gives B C
    // A D.
    to = std::clamp(to, 0, Count() - 1);
    if (from == to)
        return;
    auto item = std::move(FItems[from]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
    Changed(nullptr);
}

void TCategoriesCollection::Clear() {
    if (FItems.empty())
        return;
    BeginUpdate();
    FItems.clear();
    EndUpdate();
}

void TCategoriesCollection::TakeItems(TCategoriesCollection& other) {
    FItems = std::move(other.FItems);
    other.FItems.clear();
    // The categories still point to the collection they came from; unless redirected, their title
    // changes would be reported there and Index() would not find them.
    for (const auto& category : FItems)
        category->FCollection = this;
    Changed(nullptr);
}

void TCategoriesCollection::BeginUpdate() { ++FUpdateCount; }

void TCategoriesCollection::EndUpdate() {
    if (FUpdateCount == 0)
        return;
    // Updates nest, and only the outermost one reports, even when nothing was changed inside it.
    if (--FUpdateCount == 0)
        Changed(nullptr);
}

double TCategoriesCollection::Sample1Sum() const {
    double sum = 0;
    for (const auto& c : FItems)
        if (c->BarVisible())
            sum += c->Sample1().Value();
    return sum;
}

double TCategoriesCollection::Sample2Sum() const {
    double sum = 0;
    for (const auto& c : FItems)
        if (c->BarVisible())
            sum += c->Sample2().Value();
    return sum;
}

double TCategoriesCollection::MaxSum(bool& rightTaller) const {
    const double s1 = Sample1Sum();
    const double s2 = Sample2Sum();
    const double max = std::max(s1, s2);
    // The exact comparison is sound, as max is a copy of one of the sums: 3 and 5 give true, 5 and
    // 5 give false.
    rightTaller = s1 != max;
    return max;
}

int TCategoriesCollection::IndexOf(const TCategory* category) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].get() == category)
            return i;
    return -1;
}

void TCategoriesCollection::Changed(TCategory* item) {
    if (FUpdateCount == 0)
        DoItemChange(item);
}

void TCategoriesCollection::DoItemChange(TCategory* item) {
    if (OnItemChange)
        OnItemChange(item);
}
