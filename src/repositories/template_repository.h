#pragma once

class ServiceClient;

// Service operations of this feature; every request goes through the session's service client.
class TemplateRepository
{
public:
    explicit TemplateRepository(ServiceClient& service) : m_service(service) {}

private:
    [[maybe_unused]] ServiceClient& m_service;
};
