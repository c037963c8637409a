#pragma once

#include "platform/HttpGet.h"
#include "update/NoticeEvaluation.h"

#include <QObject>
#include <QStringList>
#include <functional>

/// Shows a notice that passed every rule: the update notice dialog fills its viewer with the paragraphs
/// and shows itself modally, the menu's buttons switched off meanwhile. It runs while the request's
/// worker waits, so the check counts as running until it returns.
using NoticeViewer = std::function<void(const QStringList& paragraphs)>;

/// Where notices are shown from now on; an empty viewer shows nothing. main registers the update notice
/// dialog (TUpdMsgFrm) once the main menu window exists.
void SetNoticeViewer(NoticeViewer viewer);

/// The background check for an update notice: fetches the notice once per `Start` and runs its rules on
/// the user-interface thread. Failures of every kind are silent.
class UpdateCheck final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateCheck)
public:
    using ContextSource = std::function<NoticeContext()>;

    /// `context` is asked when a notice has arrived, for the values of that moment.
    UpdateCheck(QByteArray url, ContextSource context, QObject* parent = nullptr);

    /// Asks for the notice and returns at once; does nothing while an earlier request still runs.
    void Start();
    bool Running() const { return HTTPGet_Upd.Running(); }

private:
    void HTTPGet_UpdDoneString(const QByteArray& body);
    void HTTPGet_UpdError(const QString& text, int code);

    QByteArray m_url;
    ContextSource m_context;
    HttpGet HTTPGet_Upd;
};

/// The address of the maker's notice for this release.
QByteArray UpdateNoticeAddress();
/// This run's values: the installed version from the product data, today's date, this machine's parity.
NoticeContext CurrentNoticeContext(const QString& installedVersion);

/// The run's check for the release `installedVersion` (the product data's), started by the menu's deferred
/// start-up tasks; does nothing while it runs.
void StartUpdateCheck(const QString& installedVersion);
