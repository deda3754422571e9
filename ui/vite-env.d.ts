/// <reference types="vite/client" />

interface ImportMetaEnv {
  /** Base address of the API server; empty means "local server when served from localhost". */
  readonly PUBLIC_API_URL?: string;
  /** "1" allows cookie sessions in a plain browser. */
  readonly PUBLIC_AUTH_COOKIE_MODE?: string;
  /** The product's own domain; each sub-domain of it addresses one workspace. */
  readonly PUBLIC_ROOT_DOMAIN?: string;
  /** API address used when PUBLIC_API_URL is empty and the page is not on a local host. */
  readonly PUBLIC_PRODUCTION_API_URL?: string;
  /** The product's public web address, used in links meant for other people (invites). */
  readonly PUBLIC_WEB_URL?: string;
  /** The service's status page, linked from the help menu. */
  readonly PUBLIC_STATUS_URL?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
