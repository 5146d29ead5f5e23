#pragma once

class AuthRepository;

// Service operations of this feature; every request goes through a fresh client of the session context.
class ClientRepository
{
public:
    explicit ClientRepository(AuthRepository& authRepository) : m_auth(authRepository) {}

    AuthRepository& authRepository() const { return m_auth; }

private:
    AuthRepository& m_auth;
};
