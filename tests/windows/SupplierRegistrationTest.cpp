// The supplier registration.
