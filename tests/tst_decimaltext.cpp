#include <QTest>
class Tstdecimaltext : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(Tstdecimaltext)
#include "tst_decimaltext.moc"
