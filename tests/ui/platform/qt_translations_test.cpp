// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in French whatever the locale: the code box's context menu, as a right
// click opens it on the real main window of the game started as the program starts it.
// Without Qt's translation they stay English and the game plays all the same; with it,
// nothing the game sets itself changes.
#include "support/child_game.h"
#include "support/game_session.h"
#include "ui/platform/message_box.h"
#include "ui/platform/qt_translations.h"
#include "ui/rewards/reward_forms.h"
#include "ui/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

namespace {

const QStringList kFrenchMenu {
    QStringLiteral("&Annuler\tCtrl+Z"),
    QStringLiteral("&Rétablir\tCtrl+Y"),
    QStringLiteral("Co&uper\tCtrl+X"),
    QStringLiteral("Cop&ier\tCtrl+C"),
    QStringLiteral("Co&ller\tCtrl+V"),
    QStringLiteral("Supprimer"),
    QStringLiteral("Tout sélectionner\tCtrl+A"),
};

const QStringList kEnglishMenu {
    QStringLiteral("&Undo\tCtrl+Z"),
    QStringLiteral("&Redo\tCtrl+Y"),
    QStringLiteral("Cu&t\tCtrl+X"),
    QStringLiteral("&Copy\tCtrl+C"),
    QStringLiteral("&Paste\tCtrl+V"),
    QStringLiteral("Delete"),
    QStringLiteral("Select All\tCtrl+A"),
};

bool FrenchInstalled()
{
    return QFile::exists(QtTranslationsFolder() + QStringLiteral("/qtbase_fr.qm"));
}

// The texts of the menu a right click on the code box opens, but its separators; the menu
// is closed again.
QStringList CodeBoxMenu()
{
    auto* code = Form1->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    if (!code)
        return { QStringLiteral("the main window has no Edit1") };
    code->setText(QStringLiteral("Lune grise")); // something to select, copy, delete
    // Through the window system, which turns a right click into the context menu's event.
    QTest::mouseClick(
        Form1->windowHandle(), Qt::RightButton, {}, code->mapTo(Form1, QPoint(10, 5)));
    QMenu* menu = nullptr;
    const bool opened = QTest::qWaitFor([&menu] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    });
    if (!opened)
        return { QStringLiteral("a right click on Edit1 opened no menu within 5 s") };
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    menu->close();
    return texts;
}

// The game, started as the program starts it, once its main window is up: prints the code
// box's menu, a text a line, and ends.
void StartAndReadTheCodeBoxMenu(TApplication& application)
{
    StartGame(application);
    QuietenPlatformWarnings();
    QTimer::singleShot(0, qApp, [] {
        for (const QString& text : CodeBoxMenu())
            std::printf("%s\n", text.toUtf8().constData());
        QCoreApplication::exit(0);
    });
}

int ReadTheCodeBoxMenu(int& argc, char** argv)
{
    Q_UNUSED(argc);
    QTemporaryDir directory; // where the game writes its pictures
    if (!directory.isValid() || !QDir::setCurrent(directory.path()))
        return 3;
    int noArguments = 1;
    return PlayTheGame(noArguments, argv, StartAndReadTheCodeBoxMenu);
}

const ChildCase kReadTheCodeBoxMenu { "--read-code-box-menu", 0, ReadTheCodeBoxMenu };

// Every text the game's windows show or name, each with the object it belongs to.
QStringList GameTexts()
{
    QStringList texts;
    const QList<QWidget*> windows { Form1, Form2, Form4, Form5, Form6 };
    for (QWidget* window : windows) {
        texts.append(window->objectName() + QStringLiteral(": ") + window->windowTitle());
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            QString text = widget->accessibleName() + QLatin1Char('|') + widget->toolTip();
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                text += QLatin1Char('|') + button->text();
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                text += QLatin1Char('|') + label->text();
            texts.append(widget->objectName() + QStringLiteral(": ") + text);
        }
    }
    MessageDialog box(QStringLiteral("Disque plein"), MessageDialog::Icon::Error);
    texts.append(QStringLiteral("OK: ") + box.findChild<QAbstractButton*>("OK")->text());
    return texts;
}

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void TheCodeBoxMenuIsFrenchWhateverTheLocale_data();
    void TheCodeBoxMenuIsFrenchWhateverTheLocale();
    void WithoutTheTranslationQtStaysEnglishAndTheGamePlays();
    void TheGamesOwnTextsStayAsTheyAre();
};

void QtTranslationsTest::initTestCase()
{
    // A player whose desktop speaks English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void QtTranslationsTest::cleanup()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void QtTranslationsTest::TheCodeBoxMenuIsFrenchWhateverTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << QStringLiteral("C");
    QTest::newRow("English") << QStringLiteral("en_US.UTF-8");
    QTest::newRow("French") << QStringLiteral("fr_FR.UTF-8");
}

void QtTranslationsTest::TheCodeBoxMenuIsFrenchWhateverTheLocale()
{
    if (!FrenchInstalled())
        QSKIP("Qt's French translation is not installed (Debian: qt6-translations-l10n)");
    QFETCH(QString, locale);
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANGUAGE" })
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), locale);
    game.setProcessEnvironment(environment);
    StartChild(game, kReadTheCodeBoxMenu, {});
    // Three locales, each well inside the test's time limit.
    if (!game.waitForFinished(4000)) {
        game.kill();
        game.waitForFinished();
        QFAIL("the game did not print its code box's menu within 4 s");
    }
    QCOMPARE(game.exitCode(), 0);
    const QString printed = QString::fromUtf8(game.readAllStandardOutput());
    QCOMPARE(printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts), kFrenchMenu);
}

void QtTranslationsTest::WithoutTheTranslationQtStaysEnglishAndTheGamePlays()
{
    QTemporaryDir empty;
    QVERIFY(!LoadQtFrenchTexts(empty.path()));
    QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
    GameSession game;
    QCOMPARE(CodeBoxMenu(), kEnglishMenu);
    game.Click("Button1");
    QVERIFY(game.Timer("Timer1")->Enabled());
}

void QtTranslationsTest::TheGamesOwnTextsStayAsTheyAre()
{
    if (!FrenchInstalled())
        QSKIP("Qt's French translation is not installed (Debian: qt6-translations-l10n)");
    QStringList english;
    {
        GameSession game;
        english = GameTexts();
    }
    QVERIFY(LoadQtFrenchTexts(QtTranslationsFolder()));
    GameSession game;
    QCOMPARE(GameTexts(), english);
}

int main(int argc, char** argv)
{
    return RunTestOrChild<QtTranslationsTest>(argc, argv, kReadTheCodeBoxMenu);
}

#include "qt_translations_test.moc"
