#pragma once

#include <QObject>

class QWidget;
class TCategoryGrid;
class TChartDocument;
struct TMainActions;

// The Edit menu's commands on the category of the grid's current row: insert, delete, move up
// and down, swap its colours or its values.
class TCategoryCommands : public QObject {
    Q_OBJECT
public:
    TCategoryCommands(QWidget& window, TChartDocument& document, TCategoryGrid& grid,
                      const TMainActions& actions);

    void acEditInsExecute();
    void acEditDelExecute();
    void acEditMoveUpExecute();
    void acEditMoveDownExecute();
    void acEditReverceColorExecute();
    void acEditReverceSampleExecute();

private:
    QWidget& FWindow;
    TChartDocument& FDocument;
    TCategoryGrid& FGrid;
};
