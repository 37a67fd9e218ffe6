#include <QTest>
class Tstexercise : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(Tstexercise)
#include "tst_exercise.moc"
