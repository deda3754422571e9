import { buildSettings } from "../../config/buildSettings";

// Where the help menu points for the service's status; fixed when the UI is built.
export const STATUS_PAGE_URL: string = import.meta.env.PUBLIC_STATUS_URL || "https://status." + buildSettings.rootDomain;
export const PRODUCT_DOMAIN: string = buildSettings.rootDomain;
