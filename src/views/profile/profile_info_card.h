#pragma once

#include "blocs/profile/profile_details.h"
#include "models/user.h"
#include "widgets/card_panel.h"

#include <optional>

class LoadingButton;
class PlanBadge;
class ProfileAvatar;
class ProfileTextField;
class QLabel;

// The left card of the profile page, "Profile Information": the avatar with its photo button, the plan
// badge and expiry, the five profile fields and "Update Profile".
class ProfileInfoCard : public CardPanel
{
    Q_OBJECT
public:
    explicit ProfileInfoCard(QWidget* parent);

    // The avatar, badge and expiry line of user (none: nothing stored).
    void showUser(const std::optional<User>& user);
    // Fills the five fields from user (empty without one); unsaved edits are replaced.
    void fillFields(const std::optional<User>& user);
    ProfileDetails details() const;

    void setSaving(bool saving);
    void setUploading(bool uploading);

    ProfileAvatar* avatar() const { return m_avatar; }

signals:
    void updateRequested();
    void photoRequested();

private:
    ProfileAvatar* m_avatar;
    PlanBadge* m_badge;
    QLabel* m_expiry;
    ProfileTextField* m_name;
    ProfileTextField* m_email;
    ProfileTextField* m_phone;
    ProfileTextField* m_address;
    ProfileTextField* m_website;
    LoadingButton* m_update;
};
