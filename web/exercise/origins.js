// The origins a teacher lists (data-page-origins, data-record-origins,
// data-parent-origins), each compared as an origin: its scheme, host and
// port, whatever else is written ("https://lrs.example/" is
// "https://lrs.example"; a default port is dropped; case does not count).

// The origin of an address, or null for one that is none of the web's (a
// file, data:, text that is no address).
export function originOf(text) {
  try {
    const url = new URL(text);
    return url.protocol === "https:" || url.protocol === "http:" ? url.origin : null;
  } catch (e) {
    return null;
  }
}

// The origins of a list separated by spaces, each normalised; entries that are no origin are left out.
export const originsOf = (list) => (typeof list === "string" ? list : "").split(/\s+/).map(originOf).filter((o) => o);

// Whether an address's origin is among those listed.
export const listed = (list, address) => {
  const origin = originOf(address);
  return origin !== null && originsOf(list).includes(origin);
};
