// Settings fixed into the web UI when it is built (Vite inlines PUBLIC_* values).

const env = import.meta.env;

export const DEFAULT_PRODUCTION_API_URL = "https://api.talvora.app";
export const DEFAULT_ROOT_DOMAIN = "talvora.app";

export const buildSettings = {
  apiUrl: env.PUBLIC_API_URL ?? "",
  authCookieMode: env.PUBLIC_AUTH_COOKIE_MODE ?? "",
  rootDomain: (env.PUBLIC_ROOT_DOMAIN || DEFAULT_ROOT_DOMAIN).trim().toLowerCase(),
  productionApiUrl: env.PUBLIC_PRODUCTION_API_URL || DEFAULT_PRODUCTION_API_URL,
  /** The product's public web address (links sent to other people); empty means "decide at run time". */
  publicWebUrl: env.PUBLIC_WEB_URL ?? "",
} as const;
