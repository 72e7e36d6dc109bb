// Check digits of the CPF and the CNPJ.
