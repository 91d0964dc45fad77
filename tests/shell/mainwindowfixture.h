#pragma once

#include "app/passworddigest.h"
#include "app/session.h"
#include "platform/ursaregistry.h"
#include "shell/mainwindow.h"
#include "support/scriptedmessages.h"
#include "support/scriptedstartup.h"
#include "support/testdatabase.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

// A main window on its own test database, with scripted dialogs and messages, and
// an ini file of its own. Users "user0" ... "user4" have the levels 0 ... 4 and the
// password "heslo".
struct MainWindowFixture
{
    explicit MainWindowFixture(TestDatabase::Content content = TestDatabase::Content::Schema)
        : db(content)
    {
        QStandardPaths::setTestModeEnabled(true);
        for (int level = 0; level <= 4; ++level) {
            db.exec("insert into USERS (USERNAME, HESLO, OPRAVNENI) values (?, ?, ?)",
                    {QString("user%1").arg(level), ursa::passwordDigest("heslo"), level});
        }
        db.disconnect();
        session.open({db.path(), {}, {}});
        window = std::make_unique<ursa::TMainForm>(session, startup);
    }

    ~MainWindowFixture()
    {
        window.reset();
        session.close();
    }

    bool create() { return window->createStep(std::make_unique<ursa::TUrsaRegistry>(iniFolder.filePath("ursa.ini"))); }

    bool startAs(const QString &name, const QString &password = "heslo")
    {
        if (!create())
            return false;
        startup.login(name, password);
        return window->startupStep();
    }

    TestDatabase db;
    QTemporaryDir iniFolder;
    ScriptedMessages messages;
    ScriptedStartup startup;
    ursa::Session session{messages};
    std::unique_ptr<ursa::TMainForm> window;
};
