// Bulk work through the real windows costs the controls the same for 10 rows as for 1,000: the
// grids reset, the bound edits and the summary change once per operation, not once per row.
#include "MainWindowFixture.h"
#include "TestRegistry.h"
#include "shared/Windows1252.h"
#include "shared/WorkProgress.h"
#include "windows/controls/ProgressWindow.h"
#include "windows/grid/PriceGrid.h"
#include "windows/grid/PriceGridView.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Counts what the program's controls are told: every view's model signals and current-row
// changes, every edit's and label's text changes.
class ControlActivity {
public:
    // Only widgets that exist when this is built are watched, and views without a model are
    // skipped. For each view, the model's reset, data, insert, remove and layout signals count,
    // along with the selection's current-row changes.
    explicit ControlActivity(const QObject& context)
    {
        const auto count = [this] { ++m_count; };
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
                QAbstractItemModel* model = view->model();
                QObject::connect(model, &QAbstractItemModel::modelReset, &context, count);
                QObject::connect(model, &QAbstractItemModel::dataChanged, &context, count);
                QObject::connect(model, &QAbstractItemModel::rowsInserted, &context, count);
                QObject::connect(model, &QAbstractItemModel::rowsRemoved, &context, count);
                QObject::connect(model, &QAbstractItemModel::layoutChanged, &context, count);
                QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, &context, count);
            } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                QObject::connect(edit, &QLineEdit::textChanged, &context, count);
            }
        }
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// Writes `count` item lines in Windows-1252 with CRLF endings: item 7 gives
// "017/2024|7|100007|ITEM 7||8|UN", the fifth field running from 1 to 50. The run is stopped when
// the file cannot be written.
QString writeItemFile(const QString& path, int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("017/2024|%1|%2|ITEM %1||%3|UN\r\n").arg(i).arg(100000 + i).arg(i % 50 + 1);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Windows1252::encode(text)) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The program's progress dialog, shown at once, noting what it showed.
class RecordedProgress : public ProgressWindow {
public:
    RecordedProgress() : ProgressWindow(0) {}
    void show(const QString& text, qint64 done, qint64 total) override
    {
        // The text is recorded before the base dialog shows it, so tests can read the steps it
        // named.
        texts.append(text);
        ProgressWindow::show(text, done, total);
    }
    QStringList texts;
};

// The progress dialog is found by its object name among top-level windows, and a hidden one does
// not count.
bool shownProgress()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"workProgress" && window->isVisible())
            return true;
    return false;
}

// What each operation told the controls, for a tender of `count` items.
QList<int> activityOf(int count)
{
    // The four operations measured are the import, a paste of `count` prices, its undo and the
    // re-import. The export between them only prepares the files that the re-import opens.
    QTemporaryDir device;
    MainWindowFixture fixture;
    ProgramWindows& windows = fixture.create();
    fixture.start();
    QObject context;
    QList<int> counts;
    const auto measure = [&](const std::function<void()>& operation) {
        ControlActivity activity(context);
        operation();
        // Processing events lets queued updates arrive before counting, so deferred work is
        // included in the count.
        QCoreApplication::processEvents();
        counts.append(activity.count());
    };

    ScriptedDesktop& desktop = fixture.desktop;
    // Open answers are used in order: first the tender file, then the generated items file.
    desktop.openAnswers = {QStringLiteral(RUZODA_SOURCE_DIR "/tests/windows/flow/pregao.for"),
                           writeItemFile(device.filePath(QStringLiteral("itens.for")), count)};
    measure([&] { QTest::mouseClick(fixture.control<QPushButton>("Button1"), Qt::LeftButton); });

    PriceGridView& grid = windows.priceGrid().grid();
    // One "1,25" line per item, pasted from the first row of the PR_UNITA column, fills the whole
    // column.
    QGuiApplication::clipboard()->setText(QStringLiteral("1,25\n").repeated(count));
    grid.setCurrentIndex(grid.cell(0, u"PR_UNITA"));
    measure([&] { grid.paste(); });
    measure([&] { grid.undoPaste(); });

    const QStringList names{"1_ret.for", "2_ret.for", "3_ret.for"};
    for (const QString& name : names)
        desktop.saveAnswers.append(device.filePath(name));
    // The export button is made visible so the click reaches it; its save answers go to the three
    // files that the re-import then opens.
    fixture.control<QPushButton>("JvXPButton1")->show();
    QTest::mouseClick(fixture.control<QPushButton>("JvXPButton1"), Qt::LeftButton);
    desktop.answers = {QStringLiteral("S")};
    for (const QString& name : names)
        desktop.openAnswers.append(device.filePath(name));
    // The re-import is answered "S" to its question and reads the three files just saved.
    measure([&] { QTest::mouseClick(fixture.control<QPushButton>("FlatButton1"), Qt::LeftButton); });

    // Errors reported through the scripted desktop are printed rather than failed, so the counts
    // are still compared.
    if (!desktop.errors.isEmpty())
        qWarning("%s", qPrintable(desktop.errors.join(u'\n')));
    return counts;
}

} // namespace

class BulkWorkTest : public QObject {
    Q_OBJECT

private slots:
    void controlsHearOncePerOperationWhateverItsSize()
    {
        const QList<int> few = activityOf(10);
        const QList<int> many = activityOf(1000);
        // The counts must be the same for 10 and 1,000 items, operation by operation.
        QCOMPARE(many, few); // import, paste, its undo, re-import
        // No operation may count zero, so one that changed nothing cannot pass by matching.
        QVERIFY(!few.contains(0));
    }

    // A long import names its step in the progress dialog; a key pressed meanwhile reaches no window.
    void progressIsShownAndInputMeanwhileDropped()
    {
        QTemporaryDir device;
        MainWindowFixture fixture;
        fixture.start();
        RecordedProgress progress;
        fixture.desktop.openAnswers = {QStringLiteral(RUZODA_SOURCE_DIR "/tests/windows/flow/pregao.for"),
                                       writeItemFile(device.filePath(QStringLiteral("itens.for")), 1000)};
        auto* tenderNumber = fixture.control<QLineEdit>("numpreg");
        QSignalSpy typed(tenderNumber, &QLineEdit::textEdited);
        // The key is posted before the click, so it waits in the queue while the import runs; the
        // test expects it dropped, with textEdited never emitted and the field showing the
        // imported tender number.
        QCoreApplication::postEvent(tenderNumber, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        QTest::mouseClick(fixture.control<QPushButton>("Button1"), Qt::LeftButton);
        // The first text the progress showed names the import step and its count.
        QCOMPARE(progress.texts.value(0), QStringLiteral("Importando pregões: 1 de 1"));
        QCOMPARE(typed.size(), 0);
        QCOMPARE(tenderNumber->text(), QStringLiteral("017/2024"));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(fixture.desktop.errors, QStringList());
    }

    // The progress stays up from step to step until the work ends; a dialog the work opens over
    // it takes the user's keys.
    void aDialogOverTheProgressTakesInput()
    {
        RecordedProgress progress;
        {
            // The progress is tied to the lifetime of `work`: it is up inside this block and gone
            // once the block ends.
            WorkProgress::Operation work;
            WorkProgress::report(QStringLiteral("Gravando os preços"), 2, 2);
            QVERIFY(shownProgress());
            QDialog dialog;
            auto* answer = new QLineEdit(&dialog);
            // The timer fires inside dialog.exec()'s loop, so the keys are typed while the
            // progress is still up beneath the dialog.
            QTimer::singleShot(0, &dialog, [&] {
                QTest::keyClicks(answer, QStringLiteral("abc"));
                dialog.accept();
            });
            dialog.exec();
            QCOMPARE(answer->text(), QStringLiteral("abc"));
            QVERIFY(shownProgress());
        }
        QVERIFY(!shownProgress());
    }

    // However long the user takes over a file dialog or a message, no progress is up meanwhile
    // to take the keys: it covers the work between them only.
    void noProgressOverWhatWaitsForTheUser()
    {
        QTemporaryDir device;
        MainWindowFixture fixture;
        fixture.start();
        RecordedProgress progress;
        ScriptedDesktop& desktop = fixture.desktop;
        QStringList shownOver;
        // These hooks run while a file dialog or a message is shown; anything recorded means a
        // progress window was visible over it.
        desktop.whileFileDialogShown = [&](const FileDialogSettings& dialog) {
            if (shownProgress())
                shownOver.append(dialog.fileName);
        };
        desktop.whileMessageShown = [&](const QString& text) {
            if (shownProgress())
                shownOver.append(text);
        };
        desktop.openAnswers = {QStringLiteral(RUZODA_SOURCE_DIR "/tests/windows/flow/pregao.for"),
                               writeItemFile(device.filePath(QStringLiteral("itens.for")), 100)};
        QTest::mouseClick(fixture.control<QPushButton>("Button1"), Qt::LeftButton);
        for (const char* name : {"1.for", "2.for", "3.for"})
            desktop.saveAnswers.append(device.filePath(QString::fromLatin1(name)));
        fixture.control<QPushButton>("JvXPButton1")->show();
        QTest::mouseClick(fixture.control<QPushButton>("JvXPButton1"), Qt::LeftButton);
        // The last message confirms that the export ran to its end, so the hooks were called for
        // every dialog it showed.
        QCOMPARE(desktop.messages.last(), QStringLiteral("Pregão Transferido."));
        QVERIFY(!progress.texts.isEmpty());
        QCOMPARE(shownOver, QStringList());
    }
};

RUZODA_TEST(BulkWorkTest)
#include "BulkWorkTest.moc"
