/*
 * Keeps each record and its reach at the same index of two vectors, which Shows relies on.
 */
#include "render/Picture.h"

#include "render/RecordReach.h"

void TPicture::Add(TPictureRecord record) {
    const TRect reach = RecordReach(record);
    if (!Reaches(reach, Area()))
        return;
    FRecords.push_back(std::move(record));
    FReaches.push_back(reach);
}

bool TPicture::Shows(size_t index, const TRect& window) const {
    return Reaches(FReaches[index], window);
}
