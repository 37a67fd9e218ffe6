#pragma once

#include <QSize>
#include <QWidget>

class QTabWidget;

namespace velorim {

class ClassResultsView;
class FicheWindow;

// The teacher's program: two parts in tabs, the worksheets ("Fiches d'exercices") and the
// class's results ("Résultats de la classe"). Files dropped anywhere on it are read as the
// class's reports.
class TeacherWindow : public QWidget
{
    Q_OBJECT

public:
    // \a number is the sheet's number shown at first.
    explicit TeacherWindow(quint32 number, QWidget *parent = nullptr);

    FicheWindow *sheets() const { return sheetPart; }
    ClassResultsView *classResults() const { return classPart; }
    QTabWidget *parts() const { return tabs; }

    // Shows the class's results with the reports of \a paths added.
    void addReports(const QStringList &paths);

    // What the window's frame and title bar may take of the screen, beside its own size.
    static constexpr QSize FrameRoom{16, 48};

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QTabWidget *tabs;
    FicheWindow *sheetPart;
    ClassResultsView *classPart;
};

} // namespace velorim
