/*
 * Holds the built-in e-mail template presets and the queries over them. all() builds the list once
 * and returns a reference to it. categories() and getByCategory() derive their results from that
 * list on every call. placeholders() returns a fixed list of names that no code ties to the preset
 * texts. Each preset entry gives title, description, subject, HTML body and category in that
 * order, because the entries are brace-initialised by position in EmailTemplatePreset's member
 * order. Placeholders stay as literal {{name}} text here and are never filled in.
 */
#include "models/email_template_presets.h"

#include <algorithm>

// The bodies are fragments with inline styles only (mail clients drop style sheets), one element per line.
const QList<EmailTemplatePreset>& EmailTemplatePresets::all()
{
    // A function-local static: built on the first call, with the language guarding its
    // initialisation so that concurrent first calls build it only once, and kept until the program
    // ends. The eight presets fall into four categories of two: "Appointments" (Appointment
    // Reminder, Appointment Confirmation), "Marketing" (Special Offer, Newsletter), "Follow-up"
    // (Thank You, Feedback Request) and "Notifications" (Welcome Email, Payment Receipt). A
    // misspelt fifth value would add a category of its own to categories(). Each body ends its
    // lines with \n, and several put a link button on {{tiny_url}}.
    static const QList<EmailTemplatePreset> presets{
        {QStringLiteral("Appointment Reminder"),
         QStringLiteral("Professional appointment reminder with details"),
         QStringLiteral("Reminder: Your Appointment on {{appoint_date}}"),
         QStringLiteral(
             "<h2 style=\"color: #1E88E5; margin: 0 0 16px 0;\">Appointment Reminder</h2>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Dear {{client_name}},</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">This is a friendly reminder about your upcoming "
             "appointment with us.</p>\n"
             "<div style=\"background-color: #F5F5F5; border-radius: 8px; padding: 16px; margin: 16px 0;\">\n"
             "<p style=\"margin: 4px 0;\"><strong>Date:</strong> {{appoint_date}}</p>\n"
             "<p style=\"margin: 4px 0;\"><strong>Time:</strong> {{appoint_time}}</p>\n"
             "<p style=\"margin: 4px 0;\"><strong>Service:</strong> {{service_name}}</p>\n"
             "<p style=\"margin: 4px 0;\"><strong>Location:</strong> {{business_name}}</p>\n"
             "</div>\n"
             "<p style=\"font-size: 15px; color: #333333;\">If you need to reschedule, please contact us at "
             "least 24 hours in advance.</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">We look forward to seeing you!</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Best regards,<br>{{business_name}}</p>\n"),
         QStringLiteral("Appointments")},
        {QStringLiteral("Appointment Confirmation"), QStringLiteral("Confirm new appointments with clients"),
         QStringLiteral("Appointment Confirmed - {{appoint_date}}"),
         QStringLiteral(
             "<h2 style=\"color: #4CAF50; margin: 0 0 16px 0;\">✓ Appointment Confirmed</h2>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Hi {{client_name}},</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Your appointment has been successfully "
             "scheduled.</p>\n"
             "<div style=\"border-left: 4px solid #4CAF50; background-color: #F9FBF9; padding: 12px 16px; "
             "margin: 16px 0;\">\n"
             "<h3 style=\"color: #333333; margin: 0 0 8px 0;\">Appointment Details</h3>\n"
             "<p style=\"margin: 4px 0;\"><strong>Date:</strong> {{appoint_date}}</p>\n"
             "<p style=\"margin: 4px 0;\"><strong>Time:</strong> {{appoint_time}}</p>\n"
             "<p style=\"margin: 4px 0;\"><strong>Service:</strong> {{service_name}}</p>\n"
             "</div>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Need to make changes? <a href=\"{{tiny_url}}\" "
             "style=\"color: #1E88E5;\">Click here</a> to manage your booking.</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Thank you for choosing "
             "us,<br>{{business_name}}</p>\n"),
         QStringLiteral("Appointments")},
        {QStringLiteral("Special Offer"), QStringLiteral("Promote special offers and discounts"),
         QStringLiteral("Special Offer Just for You!"),
         QStringLiteral(
             "<div style=\"background: linear-gradient(135deg, #667eea 0%, #764ba2 100%); color: #FFFFFF; "
             "text-align: center; padding: 32px 16px; border-radius: 8px;\">\n"
             "<h1 style=\"margin: 0; font-size: 30px;\">🎉 Special Offer!</h1>\n"
             "<p style=\"margin: 8px 0 0 0; font-size: 16px;\">An exclusive deal for our valued clients</p>\n"
             "</div>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Dear {{client_name}},</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">For a limited time, enjoy a special discount on "
             "{{service_name}}.</p>\n"
             "<div style=\"border: 2px dashed #FFC107; background-color: #FFF8E1; border-radius: 8px; "
             "padding: 16px; text-align: center; margin: 16px 0;\">\n"
             "<h3 style=\"margin: 0 0 8px 0; color: #F57F17;\">Limited Time Offer</h3>\n"
             "<p style=\"margin: 0; font-size: 24px; font-weight: bold; color: #333333;\">Save Big "
             "Today!</p>\n"
             "</div>\n"
             "<p style=\"text-align: center; margin: 24px 0;\"><a href=\"{{tiny_url}}\" style=\"display: "
             "inline-block; background-color: #1E88E5; color: #FFFFFF; padding: 12px 32px; border-radius: "
             "6px; text-decoration: none; font-weight: bold;\">Book Now</a></p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Don't miss out, this offer ends soon!</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Best regards,<br>{{business_name}}</p>\n"),
         QStringLiteral("Marketing")},
        {QStringLiteral("Newsletter"), QStringLiteral("Monthly newsletter template"),
         QStringLiteral("{{business_name}} - Monthly Newsletter"),
         QStringLiteral(
             "<div style=\"background-color: #1E88E5; color: #FFFFFF; padding: 24px 16px; text-align: "
             "center;\">\n"
             "<h1 style=\"margin: 0; font-size: 28px;\">{{business_name}}</h1>\n"
             "<p style=\"margin: 8px 0 0 0; font-size: 16px;\">Monthly Newsletter</p>\n"
             "</div>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Hello {{client_name}},</p>\n"
             "<h3 style=\"color: #1E88E5; margin: 20px 0 8px 0;\">📢 Latest Updates</h3>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Here is what is new with us this month.</p>\n"
             "<h3 style=\"color: #1E88E5; margin: 20px 0 8px 0;\">🎯 Featured Service</h3>\n"
             "<p style=\"font-size: 15px; color: #333333;\">This month we are featuring "
             "{{service_name}}.</p>\n"
             "<h3 style=\"color: #1E88E5; margin: 20px 0 8px 0;\">💡 Tips &amp; Tricks</h3>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Book early to get the times that suit you "
             "best.</p>\n"
             "<div style=\"background-color: #F5F5F5; border-radius: 8px; padding: 16px; margin: 16px 0;\">\n"
             "<h3 style=\"margin: 0 0 8px 0; color: #333333;\">Stay Connected</h3>\n"
             "<p style=\"margin: 0;\">Visit our website: <a href=\"{{tiny_url}}\" style=\"color: "
             "#1E88E5;\">{{tiny_url}}</a></p>\n"
             "</div>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Thank you for being with us.</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Best regards,<br>{{business_name}}</p>\n"),
         QStringLiteral("Marketing")},
        {QStringLiteral("Thank You"), QStringLiteral("Thank clients after service"),
         QStringLiteral("Thank You for Choosing {{business_name}}"),
         QStringLiteral(
             "<h1 style=\"color: #4CAF50; text-align: center; margin: 0 0 16px 0;\">Thank You! 🙏</h1>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Dear {{client_name}},</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Thank you for choosing {{business_name}} for "
             "your {{service_name}}.</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">We hope you were completely satisfied with your "
             "experience.</p>\n"
             "<div style=\"background-color: #E8F5E9; border-radius: 8px; padding: 16px; margin: 16px 0;\">\n"
             "<p style=\"margin: 0; color: #2E7D32;\">We would love to hear your feedback. Simply reply to "
             "this email and tell us how we did.</p>\n"
             "</div>\n"
             "<p style=\"font-size: 15px; color: #333333;\">We look forward to serving you again soon.</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Warm regards,<br>{{business_name}}</p>\n"),
         QStringLiteral("Follow-up")},
        {QStringLiteral("Feedback Request"), QStringLiteral("Request feedback from clients"),
         QStringLiteral("How was your experience with {{business_name}}?"),
         QStringLiteral(
             "<h2 style=\"color: #1E88E5; margin: 0 0 16px 0;\">We Value Your Feedback</h2>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Hi {{client_name}},</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Thank you for your recent {{service_name}} with "
             "us.</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Could you take a moment to share your "
             "experience? It helps us improve.</p>\n"
             "<p style=\"text-align: center; font-size: 16px; color: #333333; margin: 24px 0 8px 0;\">How "
             "would you rate your experience?</p>\n"
             "<p style=\"text-align: center; font-size: 32px; color: #FFC107; margin: 0 0 16px "
             "0;\">★★★★★</p>\n"
             "<p style=\"text-align: center; margin: 24px 0;\"><a href=\"{{tiny_url}}\" style=\"display: "
             "inline-block; background-color: #4CAF50; color: #FFFFFF; padding: 12px 32px; border-radius: "
             "6px; text-decoration: none; font-weight: bold;\">Leave Feedback</a></p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Thank you for helping us serve you better.</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Best regards,<br>{{business_name}}</p>\n"),
         QStringLiteral("Follow-up")},
        {QStringLiteral("Welcome Email"), QStringLiteral("Welcome new clients"),
         QStringLiteral("Welcome to {{business_name}}!"),
         QStringLiteral(
             "<div style=\"background: linear-gradient(135deg, #667eea 0%, #764ba2 100%); color: #FFFFFF; "
             "text-align: center; padding: 32px 16px; border-radius: 8px;\">\n"
             "<h1 style=\"margin: 0; font-size: 30px;\">Welcome! 🎉</h1>\n"
             "<p style=\"margin: 8px 0 0 0; font-size: 16px;\">We are glad to have you</p>\n"
             "</div>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Dear {{client_name}},</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Welcome to {{business_name}}! We are happy you "
             "joined us.</p>\n"
             "<h3 style=\"color: #1E88E5; margin: 20px 0 8px 0;\">What's Next?</h3>\n"
             "<ul style=\"color: #333333;\">\n"
             "<li>Explore our services</li>\n"
             "<li>Book your first appointment</li>\n"
             "<li>Stay updated with our offers</li>\n"
             "</ul>\n"
             "<div style=\"background-color: #E3F2FD; border-radius: 8px; padding: 16px; margin: 16px 0;\">\n"
             "<p style=\"margin: 0; color: #0D47A1;\">Questions? Just reply to this email.</p>\n"
             "</div>\n"
             "<p style=\"text-align: center; margin: 24px 0;\"><a href=\"{{tiny_url}}\" style=\"display: "
             "inline-block; background-color: #1E88E5; color: #FFFFFF; padding: 12px 32px; border-radius: "
             "6px; text-decoration: none; font-weight: bold;\">Get Started</a></p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">See you soon!</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Best regards,<br>{{business_name}}</p>\n"),
         QStringLiteral("Notifications")},
        {QStringLiteral("Payment Receipt"), QStringLiteral("Send payment confirmation"),
         QStringLiteral("Payment Receipt - {{business_name}}"),
         QStringLiteral(
             "<h2 style=\"color: #4CAF50; margin: 0 0 16px 0;\">✓ Payment Received</h2>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Dear {{client_name}},</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">We have received your payment. Thank you!</p>\n"
             "<div style=\"background-color: #F5F5F5; border-radius: 8px; padding: 16px; margin: 16px 0;\">\n"
             "<h3 style=\"margin: 0 0 8px 0; color: #333333;\">Payment Details</h3>\n"
             "<p style=\"margin: 4px 0;\"><strong>Service:</strong> {{service_name}}</p>\n"
             "<p style=\"margin: 4px 0;\"><strong>Date:</strong> {{appoint_date}}</p>\n"
             "<p style=\"margin: 4px 0;\"><strong>Business:</strong> {{business_name}}</p>\n"
             "</div>\n"
             "<p style=\"font-size: 15px; color: #333333;\">If you have any questions about this payment, "
             "please contact us.</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Thank you for your business.</p>\n"
             "<p style=\"font-size: 15px; color: #333333;\">Best regards,<br>{{business_name}}</p>\n"),
         QStringLiteral("Notifications")},
    };
    // Returned by const reference, so every caller shares this one list; a caller must copy it
    // before changing it.
    return presets;
}

// Lists each distinct category once, sorted, and rebuilds the list from all() on every call. With
// the presets above it returns "Appointments", "Follow-up", "Marketing", "Notifications".
QStringList EmailTemplatePresets::categories()
{
    QStringList result;
    // Walks the shared static list by const reference, so no preset is copied; only category texts
    // are appended.
    for (const EmailTemplatePreset& preset : all()) {
        // contains keeps only the first occurrence, so the two "Appointments" presets add one
        // entry. The check scans result linearly, once per preset.
        if (!result.contains(preset.category))
            result.append(preset.category);
    }
    // Sorting after collecting makes the order independent of where presets sit in all().
    // QString's operator< compares UTF-16 code units, so the sort is case-sensitive and every
    // upper-case letter sorts before any lower-case one.
    std::sort(result.begin(), result.end());
    // A new list on each call; changing it does not touch the presets.
    return result;
}

// Returns copies of the presets whose category equals the argument exactly, in the order of all().
// The comparison is case-sensitive and untrimmed, so "marketing", "Marketing " and any unknown
// category all give an empty list.
QList<EmailTemplatePreset> EmailTemplatePresets::getByCategory(const QString& category)
{
    // Starts empty, and stays empty when no preset matches.
    QList<EmailTemplatePreset> result;
    // Both calls to all() return the same static list, so cbegin and cend belong to one container
    // and form a valid range. back_inserter appends each match, so "Follow-up" gives Thank You and
    // then Feedback Request.
    std::copy_if(all().cbegin(), all().cend(), std::back_inserter(result),
                 [&category](const EmailTemplatePreset& preset) { return preset.category == category; });
    // Returned by value, so the copies are the caller's to change.
    return result;
}

// Returns the six placeholder names in their {{...}} form, built afresh on each call. Every
// placeholder that a preset above uses is in this list, but the list is typed separately: a new
// placeholder added to a preset text does not appear here unless it is added by hand.
QStringList EmailTemplatePresets::placeholders()
{
    // The order is fixed, not sorted. {{appoint_time}} appears only in the two appointment
    // presets, and {{appoint_date}} in those and Payment Receipt. {{tiny_url}} appears in the
    // confirmation, Special Offer, Newsletter, Feedback Request and Welcome Email.
    // {{service_name}} appears in all but Welcome Email, and {{client_name}} and {{business_name}}
    // appear in every preset.
    return {QStringLiteral("{{appoint_date}}"), QStringLiteral("{{appoint_time}}"),
            QStringLiteral("{{service_name}}"), QStringLiteral("{{business_name}}"),
            QStringLiteral("{{client_name}}"),  QStringLiteral("{{tiny_url}}")};
}
