#pragma once

#include "render/Picture.h"

#include <QString>

// The picture as text, one record a line in drawing order, integers in drawing points and
// colours as decimal TColor values:
//   picture W H
//   line X1 Y1 X2 Y2 pen COLOR WIDTH
//   rect L T R B pen COLOR WIDTH|pen none brush COLOR|brush none
//   fill L T R B COLOR
//   gradient L T R B COLOR1 COLOR2 horz|vert
//   text L T R B at X Y font "NAME" HEIGHT STYLE color COLOR "TEXT"
// STYLE is the letters b i u s of the font's style or "-". Quoted strings escape \ and " and
// control characters as \\ \" \n \r \t, other control characters as \xHH.
QString DumpPicture(const TPicture& picture);

// One record's line, without the line end.
QString DumpRecord(const TPictureRecord& record);
