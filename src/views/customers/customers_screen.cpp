/*
 * Creates this screen's users cubit, puts the view over it and starts the first load at once; the
 * destructor closes the cubit.
 */
#include "views/customers/customers_screen.h"

#include "blocs/customers/users_cubit.h"
#include "core/provided_objects.h"
#include "repositories/service_client.h"
#include "repositories/user_repository.h"
#include "views/customers/customers_view.h"
#include "widgets/palette.h"

#include <QVBoxLayout>

CustomersScreen::CustomersScreen(QWidget* parent)
    : QWidget(parent),
      m_cubit(new UsersCubit(UserRepository(ProvidedObjects::of<ServiceClient>(parent)), this)),
      m_view(new CustomersView(*m_cubit, this))
{
    setObjectName(QStringLiteral("customersScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("#customersScreen { background: @pageBackground; }")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The view is already connected, so it sees the loading state and what follows.
    m_cubit->loadUsers();
}

CustomersScreen::~CustomersScreen()
{
    // Closed before the cubit, a child of this widget, is deleted with it.
    m_cubit->close();
}
