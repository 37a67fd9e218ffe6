#include "teacherwindow.h"

#include "classview.h"
#include "fichemessage.h"
#include "fichewindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velorim {

TeacherWindow::TeacherWindow(quint32 number, QWidget *parent)
    : QWidget(parent), tabs(new QTabWidget(this)), sheetPart(new FicheWindow(number)),
      classPart(new ClassResultsView)
{
    setObjectName(QStringLiteral("TeacherWindow"));
    setWindowTitle(FicheTitle);
    setAcceptDrops(true);
    tabs->setObjectName(QStringLiteral("parts"));

    // The sheet's form keeps its own size, in the top left corner of its tab.
    auto *sheetPage = new QWidget;
    auto *sheetLayout = new QGridLayout(sheetPage);
    sheetLayout->addWidget(sheetPart, 0, 0);
    sheetLayout->setRowStretch(1, 1);
    sheetLayout->setColumnStretch(1, 1);
    tabs->addTab(sheetPage, QStringLiteral("Fiches d'exercices"));
    tabs->addTab(classPart, QStringLiteral("Résultats de la classe"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // Wide enough for the class's table, within the screen with the window's frame and title
    // bar, which the size does not count: 1366 × 768 screens are common in schools.
    const QRect screenArea = screen()->availableGeometry();
    resize(std::min(1420, screenArea.width() - FrameRoom.width()),
           std::min(860, screenArea.height() - FrameRoom.height()));
}

void TeacherWindow::addReports(const QStringList &paths)
{
    tabs->setCurrentWidget(classPart);
    classPart->addPaths(paths);
}

void TeacherWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (ClassResultsView::bringsFiles(event->mimeData()))
        event->acceptProposedAction();
}

void TeacherWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = ClassResultsView::filesOf(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    addReports(files);
}

} // namespace velorim
